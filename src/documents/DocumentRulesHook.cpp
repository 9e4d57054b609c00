// Installs the document rules into the data views' rules at start-up; the
// linker is told to keep this file (documents/Documents.cmake), so every
// program and test that makes a view set has them.

#include "DocumentRules.h"

#include "data/Rules.h"

extern "C" {
extern const bool hox2DocumentRulesInstalled;
const bool hox2DocumentRulesInstalled = (ViewRules::setDocumentRules(&DocumentRules::attach), true);
}
