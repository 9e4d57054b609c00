# The invoice editor with its customer, service lines and land plots: what
# they do lives with the logic, the windows with the interface.
target_sources(hox2core PRIVATE
  documents/TextLookups.h
  documents/TextLookups.cpp
  documents/ScoreEditing.h
  documents/ScoreEditing.cpp
  documents/Customer.h
  documents/CustomerColumns.h
  documents/Customer.cpp
)
target_sources(hox2ui PRIVATE
  documents/FieldBinder.h
  documents/FieldBinder.cpp
  documents/SuggestionList.h
  documents/SuggestionList.cpp
  documents/EdScore.h
  documents/EdScore.cpp
  documents/EdScoreParts.h
  documents/EdScoreCustomer.cpp
  documents/EdScoreDetails.cpp
  documents/EdScoreLnk.h
  documents/EdScoreLnk.cpp
  documents/EdScoreObj.h
  documents/EdScoreObj.cpp
)
