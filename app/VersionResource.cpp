// The version record, English (United States), Unicode.
#include "platform/user/Resources.h"

namespace {

// Must stay above kRegistered: globals in one source file are initialised in order, and the record
// has to be filled in before it is registered.
const platform::VersionInfo kVersion = [] {
    platform::VersionInfo v;
    v.fileVersion[0] = 1, v.fileVersion[1] = 0, v.fileVersion[2] = 0, v.fileVersion[3] = 1;
    v.productVersion[0] = 1, v.productVersion[1] = 0, v.productVersion[2] = 0, v.productVersion[3] = 1;
    v.fileFlagsMask = 0x3F;
    v.fileFlags = 0x1;   // debug build
    v.fileOs = 0x4;      // 32-bit Windows
    v.fileType = 0x1;    // application
    v.fileSubtype = 0;
    // Language and code page in hex: 0409, then 04B0, which is 1200. Both must agree with the
    // translation fields below.
    v.stringTable = L"040904B0";
    v.strings = {
        {L"CompanyName", L""},
        {L"FileDescription", L"Nimbrel MFC Application"},
        {L"FileVersion", L"1, 0, 0, 1"},
        {L"InternalName", L"Nimbrel"},
        {L"LegalTrademarks", L""},
        {L"OriginalFilename", L"Nimbrel.EXE"},
        {L"ProductName", L"Nimbrel Application"},
        {L"ProductVersion", L"1, 0, 0, 1"},
    };
    v.translationLanguage = 0x0409;
    v.translationCodePage = 1200;
    return v;
}();

// The comma operator runs the registration during start-up and then yields true.
const bool kRegistered = (platform::RegisterVersionInfo(&kVersion), true);

}  // namespace
