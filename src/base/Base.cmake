# The bottom floor of the logic, used by every layer and including nothing
# above it: messages and questions, the workstation's settings with its
# credential store, the deployment and its folders, what an output may write
# over, the text helpers of sums, dates and names, and bank account numbers.
target_sources(hox2core PRIVATE
  base/Messages.h
  base/Messages.cpp
  base/CredentialStore.h
  base/CredentialStore.cpp
  base/Folders.h
  base/Folders.cpp
  base/Deployment.h
  base/Deployment.cpp
  base/WorkstationSettings.h
  base/WorkstationSettings.cpp
  base/OutputFile.h
  base/OutputFile.cpp
  base/DaxFunctions.h
  base/DaxFunctions.cpp
  base/DaxNames.cpp
  base/DaxRegistry.cpp
  base/Iban.h
  base/Iban.cpp
)
