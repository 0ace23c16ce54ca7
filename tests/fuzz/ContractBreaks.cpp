// libFuzzer's initialisation for the targets that run dialogs: from here on every contract
// break but the script's own mistakes is recorded in fuzz::Breaks().
#include "ContractBreaks.h"

#include "InputScript.h"
#include "platform/core/ContractCheck.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::SetContractHandler([](const std::string& what) {
        if (fuzz::IsScriptMistake(what))
            return;
        ++fuzz::Breaks().count;
        fuzz::Breaks().last = what;
    });
    return 0;
}
