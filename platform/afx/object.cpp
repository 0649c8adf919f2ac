/*
 * Answers run-time class questions by walking the base pointers of the class records, and holds
 * the failure paths: the memory exception, the counted allocation failure and the abort.
 */
#include "afx/object.h"

#include <cstdio>
#include <cstdlib>

// The null base ends the walk in IsDerivedFrom; the null function makes CreateObject return null.
const CRuntimeClass CObject::classCObject = {"CObject", int(sizeof(CObject)), nullptr, nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

BOOL CObject::IsKindOf(const CRuntimeClass* cls) const {
    return GetRuntimeClass()->IsDerivedFrom(cls);
}

CObject* CRuntimeClass::CreateObject() const {
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    // The walk starts at this record, so a class counts as derived from itself.
    for (const CRuntimeClass* cls = this; cls; cls = cls->m_pBaseClass)
        if (cls == base)
            return TRUE;
    return FALSE;
}

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)

void AfxThrowMemoryException() { throw CMemoryException(); }

namespace {
thread_local int t_allocationsLeft = -1;  // -1: never fail
}

void AfxFailAllocationsAfter(int n) { t_allocationsLeft = n; }

BOOL AfxAllocationFails() {
    if (t_allocationsLeft < 0)
        return FALSE;
    // At 0 the count stays put, so failures continue: from 2, two calls pass and all later ones
    // fail.
    if (t_allocationsLeft == 0)
        return TRUE;
    --t_allocationsLeft;
    return FALSE;
}

void AfxAssertFailed(const char* what, const char* file, int line) {
    std::fprintf(stderr, "afx: check failed: %s (%s:%d)\n", what, file, line);
    std::abort();
}
