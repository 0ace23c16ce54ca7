// The root of the framework's class tree. It carries nothing but the virtual
// destructor, so that every framework object can be deleted through a base pointer.
#pragma once

class CObject {
public:
    CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
    virtual ~CObject() = default;
};
