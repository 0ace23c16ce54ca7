// Contract breaks of our layers while a dialog or the program runs on one input: the last
// one and how many. The script's own mistakes (a step naming a control that is not shown)
// are not counted; they say nothing of the layers. A target that links ContractBreaks.cpp
// has them recorded from libFuzzer's initialisation on.
#pragma once

#include <string>

#include "Check.h"

namespace fuzz {

struct ContractBreaks {
    int count = 0;
    std::string last;
};

inline ContractBreaks& Breaks() {
    static ContractBreaks breaks;
    return breaks;
}

inline void CheckNoContractBreak(const char* when) {
    if (Breaks().count)
        Fail("%s: contract broken: %s", when, Breaks().last.c_str());
}

}  // namespace fuzz
