#include "afx/string.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// "表示\\a" in code page 932: 0x95 0x5C is one double-byte character whose trail byte is
// the backslash, the classic trap of searching paths byte by byte.
const char kHyou[] = "\x95\x5C";
const std::string kPathWithTrap = std::string("C:\\") + kHyou + "\\A" + kHyou + ".ICO";

TEST(CString, ConstructionAndAssignment) {
    EXPECT_EQ(CString().GetLength(), 0);
    EXPECT_TRUE(CString().IsEmpty());
    EXPECT_STREQ(CString(), "");
    EXPECT_STREQ(CString(static_cast<LPCSTR>(nullptr)), "");
    EXPECT_STREQ(CString('x', 3), "xxx");
    EXPECT_STREQ(CString('x', 0), "");
    EXPECT_STREQ(CString("abcdef", 3), "abc");
    EXPECT_EQ(CString("abc").GetLength(), 3);

    CString s("first");
    CString t(s);
    t.SetAt(0, 'F');
    EXPECT_STREQ(s, "first");  // copies do not share bytes
    EXPECT_STREQ(t, "First");
    s = t;
    EXPECT_STREQ(s, "First");
    s = 'c';
    EXPECT_STREQ(s, "c");
    s = "longer than before, to grow the buffer";
    EXPECT_EQ(s.GetLength(), 38);
    s = static_cast<LPCSTR>(s) + 7;  // assignment from the string's own bytes
    EXPECT_STREQ(s, "than before, to grow the buffer");
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_STREQ(s, "");
}

TEST(CString, Concatenation) {
    CString s("ab");
    s += "cd";
    s += 'e';
    s += CString("fg");
    EXPECT_STREQ(s, "abcdefg");
    s += s;
    EXPECT_STREQ(s, "abcdefgabcdefg");
    EXPECT_STREQ(CString("a") + CString("b"), "ab");
    EXPECT_STREQ(CString("a") + "b", "ab");
    EXPECT_STREQ("a" + CString("b"), "ab");
    EXPECT_STREQ(CString("a") + 'b', "ab");
    EXPECT_STREQ('a' + CString("b"), "ab");
    EXPECT_STREQ(CString() + "", "");
}

TEST(CString, ComparisonsAreByteWiseAndUnsigned) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"abc", "abc", 0},
        {"abc", "abd", -1},
        {"abc", "ab", 1},
        {"", "a", -1},
        {"ABC", "abc", -1},        // case counts
        {"\x82\xA0", "z", 1},      // a lead byte sorts above ASCII
        {"\xB1", "\x82\xA0", 1},   // half-width kana 0xB1 above lead byte 0x82
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        CString a(c.a);
        int r = a.Compare(c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign);
        EXPECT_EQ(a == c.b, c.sign == 0);
        EXPECT_EQ(a != CString(c.b), c.sign != 0);
        EXPECT_EQ(a < c.b, c.sign < 0);
        EXPECT_EQ(c.b > a, c.sign < 0);
        EXPECT_EQ(a <= CString(c.b), c.sign <= 0);
        EXPECT_EQ(a >= c.b, c.sign >= 0);
    }
    EXPECT_EQ(CString("Kestrilon").CompareNoCase("KESTRILON"), 0);
    EXPECT_NE(CString("\x82\x61").CompareNoCase("\x82\x41"), 0);  // trail bytes are not letters
}

TEST(CString, Substrings) {
    struct Case {
        const char* name;
        CString got;
        const char* want;
    };
    CString s("Kestrilon");
    const Case cases[] = {
        {"Left 3", s.Left(3), "Kes"},
        {"Left 0", s.Left(0), ""},
        {"Left past end", s.Left(50), "Kestrilon"},
        {"Left negative", s.Left(-2), ""},
        {"Mid 3", s.Mid(3), "trilon"},
        {"Mid 3,2", s.Mid(3, 2), "tr"},
        {"Mid at end", s.Mid(9), ""},
        {"Mid past end", s.Mid(20, 2), ""},
        {"Mid count past end", s.Mid(7, 10), "on"},
        {"Right 2", s.Right(2), "on"},
        {"Right past length", s.Right(99), "Kestrilon"},
        {"SpanIncluding", CString("aabbcab").SpanIncluding("ab"), "aabb"},
        {"SpanExcluding", CString("name.ext").SpanExcluding("."), "name"},
        {"SpanExcluding none", CString("name").SpanExcluding("."), "name"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.got, c.want) << c.name;
}

TEST(CString, SearchingStepsOverDoubleByteCharacters) {
    CString path(kPathWithTrap.c_str());
    // Bytes: C : \ 95 5C \ A 95 5C . I C O
    //        0 1 2 3  4  5 6 7  8  9
    EXPECT_EQ(path.Find('\\'), 2);
    EXPECT_EQ(path.ReverseFind('\\'), 5);  // not 8, the trail byte of the last character
    EXPECT_EQ(path.Find('.'), 9);
    EXPECT_EQ(path.Find('x'), -1);
    EXPECT_EQ(path.FindOneOf(".\\"), 2);
    EXPECT_EQ(path.Find(kHyou), 3);
    EXPECT_EQ(path.Find("\\A"), 5);
    EXPECT_EQ(path.Find(""), 0);
    EXPECT_EQ(CString("\x95\x5C" "A").Find("\x5C" "A"), -1);  // would start on a trail byte
    EXPECT_EQ(path.Mid(path.ReverseFind('\\') + 1), CString("A") + kHyou + ".ICO");

    // A lead byte alone at the end counts as one byte and is still searched.
    CString broken("ab\x95");
    EXPECT_EQ(broken.ReverseFind('\x95'), 2);
}

TEST(CString, CaseAndReverseLeaveDoubleByteCharactersAlone) {
    CString s("ab\x82\x61z");  // 0x82 0x61 is a double-byte character with a Latin trail byte
    s.MakeUpper();
    EXPECT_STREQ(s, "AB\x82\x61Z");
    s.MakeLower();
    EXPECT_STREQ(s, "ab\x82\x61z");
    s.MakeReverse();
    EXPECT_STREQ(s, "z\x82\x61" "ba");
}

TEST(CString, BufferAccess) {
    CString s("abc");
    LPSTR p = s.GetBuffer(10);
    EXPECT_STREQ(p, "abc");  // the old text is in the buffer
    std::strcpy(p, "0123456789");
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 10);
    EXPECT_STREQ(s, "0123456789");

    p = s.GetBuffer(0);
    p[4] = '\0';
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 4);

    p = s.GetBuffer(8);
    std::memcpy(p, "xyzxyz", 6);
    s.ReleaseBuffer(2);
    EXPECT_STREQ(s, "xy");

    CString t;
    p = t.GetBufferSetLength(3);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(t.GetLength(), 3);
    std::memcpy(p, "pqr", 3);
    EXPECT_STREQ(t, "pqr");
    t.GetBufferSetLength(1);
    EXPECT_STREQ(t, "p");
    t.FreeExtra();
    EXPECT_STREQ(t, "p");

    // A buffer filled without a terminator stops at its allocated length.
    CString u;
    p = u.GetBuffer(4);
    std::memset(p, 'k', 4);
    u.ReleaseBuffer();
    EXPECT_STREQ(u, "kkkk");
}

TEST(CString, OutOfMemoryThrowsAndKeepsTheText) {
    struct Case {
        const char* name;
        void (*grow)(CString&);
    };
    const Case cases[] = {
        {"GetBuffer", [](CString& s) { s.GetBuffer(100); }},
        {"GetBufferSetLength", [](CString& s) { s.GetBufferSetLength(100); }},
        {"assignment", [](CString& s) { s = "a text longer than the old one"; }},
        {"append", [](CString& s) { s += " and more"; }},
        {"append itself", [](CString& s) { s += s; }},
    };
    for (const Case& c : cases) {
        CString s("kept");
        AfxFailAllocationsAfter(0);
        try {
            c.grow(s);
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const std::bad_alloc&) {
            // CMemoryException is a std::bad_alloc as well.
        }
        AfxFailAllocationsAfter(-1);
        EXPECT_STREQ(s, "kept") << c.name;
        EXPECT_EQ(s.GetLength(), 4) << c.name;
    }
    // A string that fits its buffer needs no memory.
    CString s("long enough text");
    AfxFailAllocationsAfter(0);
    s = "short";
    AfxFailAllocationsAfter(-1);
    EXPECT_STREQ(s, "short");
    AfxFailAllocationsAfter(0);
    EXPECT_THROW(CString("x") + "y", CMemoryException);
    AfxFailAllocationsAfter(-1);
}

TEST(CStringDeathTest, IndexOutOfRangeIsCaught) {
    CString s("ab");
    EXPECT_EQ(s[1], 'b');
    EXPECT_DEATH(s.GetAt(2), "nIndex");
    EXPECT_DEATH(s.SetAt(-1, 'x'), "nIndex");
}

}  // namespace
