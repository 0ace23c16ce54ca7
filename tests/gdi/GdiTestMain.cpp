// Every contract break reported by the drawing layer fails the test that caused it,
// unless the test expects it (ContractBreakExpected).
#include <gtest/gtest.h>

#include "ContractBreaks.h"
#include "platform/core/ContractCheck.h"

namespace gdi_test {

std::vector<std::string>*& ExpectedBreaks() {
    static std::vector<std::string>* sink = nullptr;
    return sink;
}

}  // namespace gdi_test

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    platform::SetContractHandler([](const std::string& what) {
        if (auto* sink = gdi_test::ExpectedBreaks())
            sink->push_back(what);
        else
            ADD_FAILURE() << "contract broken: " << what;
    });
    return RUN_ALL_TESTS();
}
