// While one of these lives, contract breaks are collected instead of failing the test.
#pragma once

#include <string>
#include <vector>

namespace gdi_test {

std::vector<std::string>*& ExpectedBreaks();

class ContractBreakExpected {
public:
    ContractBreakExpected() { ExpectedBreaks() = &reports_; }
    ~ContractBreakExpected() { ExpectedBreaks() = nullptr; }
    ContractBreakExpected(const ContractBreakExpected&) = delete;
    ContractBreakExpected& operator=(const ContractBreakExpected&) = delete;
    const std::vector<std::string>& Reports() const { return reports_; }

private:
    std::vector<std::string> reports_;
};

}  // namespace gdi_test
