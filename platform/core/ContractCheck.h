// Debug checks for contracts of our own layer that a caller broke (a pen deleted while
// selected, a DC never released). The platform itself only returns its failure value;
// the check reports the break so that tests can turn it into a failure.
#pragma once

#include <functional>
#include <string>

namespace platform {

using ContractHandler = std::function<void(const std::string& what)>;

// Installs the handler and returns the previous one. The default prints to stderr.
ContractHandler SetContractHandler(ContractHandler handler);
void ReportContractBreak(const std::string& what);

}  // namespace platform
