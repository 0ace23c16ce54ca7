/*
 * Sends each contract break the platform layer reports to the list of the innermost living
 * ContractBreakExpected, or fails the running test when there is none.
 */
#include <gtest/gtest.h>

#include "ContractBreaks.h"
#include "platform/core/ContractCheck.h"

namespace nimbrel_test {

std::vector<std::string>*& ExpectedBreaks() {
    static std::vector<std::string>* sink = nullptr;
    return sink;
}

namespace {

class FailOnContractBreak : public testing::Environment {
public:
    void SetUp() override {
        platform::SetContractHandler([](const std::string& what) {
            if (std::vector<std::string>* sink = ExpectedBreaks())
                sink->push_back(what);
            else
                ADD_FAILURE() << "contract broken: " << what;
        });
    }
};

// Registered during static initialization, before the tests run; googletest takes ownership of the
// environment.
const testing::Environment* const kInstalled = testing::AddGlobalTestEnvironment(new FailOnContractBreak);

}  // namespace
}  // namespace nimbrel_test
