// Every test program links this: a contract broken inside our platform layer fails the
// test that broke it, unless the test expects it (a ContractBreakExpected is alive).
#pragma once

#include <string>
#include <vector>

namespace nimbrel_test {

std::vector<std::string>*& ExpectedBreaks();

// While one lives, contract breaks are collected instead of failing the test.
class ContractBreakExpected {
public:
    ContractBreakExpected() : previous_(ExpectedBreaks()) { ExpectedBreaks() = &reports_; }
    ~ContractBreakExpected() { ExpectedBreaks() = previous_; }
    ContractBreakExpected(const ContractBreakExpected&) = delete;
    ContractBreakExpected& operator=(const ContractBreakExpected&) = delete;
    const std::vector<std::string>& Reports() const { return reports_; }

private:
    std::vector<std::string>* previous_;
    std::vector<std::string> reports_;
};

}  // namespace nimbrel_test
