/*
 * Passes reports of broken contracts to one replaceable handler shared by the whole process.
 */
#include "platform/core/ContractCheck.h"

#include <cerrno>
#include <cstdio>
#include <utility>

namespace platform {
namespace {

ContractHandler& Handler() {
    static ContractHandler handler = [](const std::string& what) {
        std::fprintf(stderr, "%s: contract broken: %s\n", program_invocation_short_name, what.c_str());
    };
    return handler;
}

}  // namespace

ContractHandler SetContractHandler(ContractHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}

void ReportContractBreak(const std::string& what) {
    // An empty handler silences reports; calling it would throw std::bad_function_call.
    if (Handler())
        Handler()(what);
}

}  // namespace platform
