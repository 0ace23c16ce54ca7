// The framework's out-of-memory exception. Allocation failures surface as the standard
// library's std::bad_alloc; this type exists so that code naming it compiles.
#pragma once

#include "platform/framework/Object.h"

class CException : public CObject {
public:
    CException() = default;
};

class CMemoryException : public CException {
public:
    CMemoryException() = default;
};
