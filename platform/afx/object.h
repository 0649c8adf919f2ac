// The root of the framework's classes: run-time class information and the exception types.
#pragma once

#include "win16/types.h"

#include <new>

class CObject;

// What the framework knows of a class at run time: its name, its base and, for classes
// declared creatable, a way to make one.
struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    CObject* (*m_pfnCreateObject)();
    const CRuntimeClass* m_pBaseClass;

    // A new object of the class, or null when the class is not creatable.
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;
};

class CObject {
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* cls) const;

    static const CRuntimeClass classCObject;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                                  \
public:                                                              \
    static const CRuntimeClass class##class_name;                    \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                \
    DECLARE_DYNAMIC(class_name)                                      \
    static CObject* CreateObject();

#define AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, pfnNew)                      \
    const CRuntimeClass class_name::class##class_name = {                                    \
        #class_name, int(sizeof(class_name)), pfnNew, RUNTIME_CLASS(base_class_name)};       \
    const CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                              \
    CObject* class_name::CreateObject() { return new (std::nothrow) class_name; }      \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, class_name::CreateObject)

// Exceptions of the framework. The framework throws only CMemoryException, and only where
// memory cannot be had (a string or an array that cannot grow); it derives from
// std::bad_alloc as well, so either catch clause takes it. Nothing else in the framework
// reports failure by throwing: operations return FALSE, null or -1 as on the platform.
class CException : public CObject {
    DECLARE_DYNAMIC(CException)
};

class CMemoryException : public CException, public std::bad_alloc {
    DECLARE_DYNAMIC(CMemoryException)
public:
    const char* what() const noexcept override { return "out of memory"; }
};

[[noreturn]] void AfxThrowMemoryException();

// Every growth of a framework string or array asks this first, so that tests can make
// memory run out at a chosen point: after AfxFailAllocationsAfter(n) the n+1-th growth
// from now on fails (and every later one, until AfxFailAllocationsAfter(-1)). Per host
// thread.
void AfxFailAllocationsAfter(int n);
BOOL AfxAllocationFails();

// A broken promise of the caller (an index out of range, a null object): the framework
// reports it on stderr and ends the program, as a debug build of the original asserted.
[[noreturn]] void AfxAssertFailed(const char* what, const char* file, int line);
#define AFX_CHECK(cond) \
    ((cond) ? (void)0 : ::AfxAssertFailed(#cond, __FILE__, __LINE__))

// The framework's checks as programs spell them. ASSERT and VERIFY both evaluate and check
// their condition in every build; TRACE writes nothing (programs log nothing).
#ifndef ASSERT
#define ASSERT(cond) AFX_CHECK(cond)
#endif
#ifndef VERIFY
#define VERIFY(cond) AFX_CHECK(cond)
#endif
#ifndef TRACE
#define TRACE(...) ((void)0)
#endif
