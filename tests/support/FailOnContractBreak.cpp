// Linked into test programs: a contract broken inside our platform layer fails the test
// that broke it, instead of only printing a line.
#include <gtest/gtest.h>

#include "platform/core/ContractCheck.h"

namespace {

class FailOnContractBreak : public testing::Environment {
public:
    void SetUp() override {
        platform::SetContractHandler([](const std::string& what) { ADD_FAILURE() << "contract broken: " << what; });
    }
};

const testing::Environment* const kInstalled = testing::AddGlobalTestEnvironment(new FailOnContractBreak);

}  // namespace
