#pragma once
// The field labels, display formats and required marks of the data views,
// and their calculated fields.

class ViewSet;

namespace ViewFields {

// Defines the fields of every view of the set (by the view's table) and adds
// the calculated fields.
void define(ViewSet &set);

} // namespace ViewFields
