// LoadString and FindResource/LoadResource/LockResource/FreeResource, called by a program
// on the resources of its own module.
#include "win16/host.h"
#include "win16/user/resource_formats.h"
#include "win16/user/user.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

namespace {

// The body runs inside the program's task, with its instance.
std::function<void(HINSTANCE)> g_body;

// The entry point of both registered modules. It takes no body of its own, so it calls whatever
// Run last stored in g_body; calling an empty std::function would throw.
int BodyMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    g_body(instance);
    return 0;
}

// Block 1 holds strings 0..15 and block 2 strings 16..31.
win16::Resource StringBlock(WORD block, std::vector<std::pair<int, std::string>> slots) {
    win16::Resource r;
    r.type = RT_STRING;
    r.id = block;
    // A block has sixteen entries whether used or not. Slots must lie in 0..15, since the indexing
    // below is unchecked.
    std::vector<std::string> texts(16);
    for (auto& [slot, text] : slots)
        texts[std::size_t(slot)] = text;
    for (const std::string& t : texts) {
        // Each entry is a length byte and then the text, with no zero at the end. An unused slot
        // is still written as one zero byte, because a slot is found by stepping over those before
        // it: block 2 is 07, "sixteen" and fifteen zeros, 23 bytes. A text over 255 bytes would
        // have its length cut by the cast.
        r.data.push_back(BYTE(t.size()));
        r.data.insert(r.data.end(), t.begin(), t.end());
    }
    return r;
}

class ResourceLoad : public ::testing::Test {
protected:
    void SetUp() override {
        win16::ResetPlatform();
        win16::ModuleDesc desc;
        desc.name = "RESPROG";
        desc.winMain = &BodyMain;
        // The literal is split before B because B is a hex digit and would be taken into the \xA0
        // escape. The string is four bytes, 82 A0 being one double-byte character.
        desc.resources.push_back(StringBlock(1, {{1, "Hello"}, {2, "A\x82\xA0" "B"}, {15, "last"}}));
        desc.resources.push_back(StringBlock(2, {{0, "sixteen"}}));
        win16::Resource menu;
        menu.type = RT_MENU;
        menu.id = 5;
        menu.data = {1, 2, 3};
        desc.resources.push_back(menu);
        win16::Resource named;
        named.type = RT_DIALOG;
        named.name = "ABOUTBOX";
        named.data = {4, 5, 6, 7};
        desc.resources.push_back(named);
        ASSERT_TRUE(win16::RegisterModule(desc));
        // Clearing drops the first module's resources, so OTHER has just the menu, with the same
        // type and number as in RESPROG.
        desc = {};
        desc.name = "OTHER";
        desc.winMain = &BodyMain;
        desc.resources.push_back(menu);
        ASSERT_TRUE(win16::RegisterModule(desc));
    }
    void TearDown() override {
        // The stored lambda captures locals of the finished test by reference, so it must not
        // outlive it.
        g_body = nullptr;
        win16::ResetPlatform();
    }

    // Starts the module with the body in place and runs the scheduler until idle, so callers can
    // read what the body stored in their captured variables.
    void Run(std::function<void(HINSTANCE)> body, const char* module = "RESPROG") {
        g_body = std::move(body);
        ASSERT_NE(win16::StartProgram(module, "C:\\RESPROG.EXE", SW_SHOWNORMAL), 0);
        win16::RunUntilIdle();
    }
};

TEST_F(ResourceLoad, LoadStringCopiesWhatFitsAndCountsIt) {
    struct Case {
        // The block is id / 16 + 1 and the slot id % 16: 16 gives block 2, slot 0, and 100 gives
        // block 7, which is not registered.
        UINT id;
        int size;
        // Bytes copied, without the zero. With size 3, string 2 has room for two bytes, which
        // would end on the lead byte 82, so just "A" is copied and the result is 1.
        int result;
        const char* text;  // what the buffer then holds
    } const cases[] = {
        {1, 100, 5, "Hello"},
        {1, 6, 5, "Hello"},   // exactly room for the zero
        {1, 5, 4, "Hell"},    // cut to size - 1
        {1, 2, 1, "H"},
        {1, 1, 0, ""},        // room for the zero only
        {15, 10, 4, "last"},  // the last slot of a block
        {16, 10, 7, "sixteen"},
        // A double-byte character is copied whole or not at all.
        {2, 10, 4, "A\x82\xA0" "B"},
        {2, 4, 3, "A\x82\xA0"},
        {2, 3, 1, "A"},
        {2, 2, 1, "A"},
        // Missing: another slot of a present block, an absent block.
        {0, 10, 0, ""},
        {3, 10, 0, ""},
        {100, 10, 0, ""},
    };
    std::vector<std::pair<int, std::string>> got;
    Run([&](HINSTANCE instance) {
        for (const Case& c : cases) {
            char buffer[32];
            // With no zero in the buffer beforehand, an expected "" shows that LoadString wrote
            // one, even for a missing string.
            std::memset(buffer, 'x', sizeof buffer);
            int n = LoadString(instance, c.id, buffer, c.size);
            // Nothing is written past the size given.
            bool guarded = std::all_of(buffer + c.size, buffer + sizeof buffer, [](char b) { return b == 'x'; });
            got.push_back({guarded ? n : -1, guarded ? std::string(buffer) : "overrun"});
        }
    });
    // If the program never ran, got is empty, and this stops the test before the loop compares
    // anything.
    ASSERT_EQ(got.size(), std::size(cases));
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].first, cases[i].result) << "string " << cases[i].id << " size " << cases[i].size;
        EXPECT_EQ(got[i].second, cases[i].text) << "string " << cases[i].id << " size " << cases[i].size;
    }
}

TEST_F(ResourceLoad, LoadStringRefusesWhatNamesNothing) {
    // None of the calls should give -1, so a body that did not run cannot pass for a result of 0.
    int zeroSize = -1, nullBuffer = -1, noInstance = -1;
    char untouched = 'x';
    char buffer[8] = "stale";
    Run([&](HINSTANCE instance) {
        // Size 0 leaves no room even for the zero, so the byte must keep its value.
        zeroSize = LoadString(instance, 1, &untouched, 0);
        nullBuffer = LoadString(instance, 1, nullptr, 10);
        noInstance = LoadString(HINSTANCE(0x7777), 1, buffer, 8);
    });
    EXPECT_STREQ(buffer, "");  // a missing string leaves no stale text behind
    EXPECT_EQ(zeroSize, 0);
    EXPECT_EQ(untouched, 'x');
    EXPECT_EQ(nullBuffer, 0);
    EXPECT_EQ(noInstance, 0);
}

TEST_F(ResourceLoad, FindLoadLockAndFree) {
    struct Found {
        HRSRC byNumber, byText, byName, byNameLower, again, wrongType, missing, badText;
        DWORD size = 0, namedSize = 0;
        HGLOBAL first, second;
        std::vector<BYTE> data;
        // Neither TRUE nor FALSE, so a call that was not made fails its check; the two flags below
        // likewise start opposite to what is expected.
        BOOL free1 = -1, free2 = -1, free3 = -1;
        bool lockedAfterOneFree = false, lockedAfterBoth = true;
    } f;
    Run([&](HINSTANCE instance) {
        f.byNumber = FindResource(instance, MAKEINTRESOURCE(5), MAKEINTRESOURCE(RT_MENU));
        f.byText = FindResource(instance, "#5", MAKEINTRESOURCE(RT_MENU));
        f.byName = FindResource(instance, "ABOUTBOX", MAKEINTRESOURCE(RT_DIALOG));
        // "#5" as a type is the number 5, which is RT_DIALOG, and names match without regard to
        // case.
        f.byNameLower = FindResource(instance, "aboutBox", "#5");
        f.again = FindResource(instance, MAKEINTRESOURCE(5), MAKEINTRESOURCE(RT_MENU));
        // Number 5 exists as a menu only, so a lookup must match type and name together.
        f.wrongType = FindResource(instance, MAKEINTRESOURCE(5), MAKEINTRESOURCE(RT_DIALOG));
        f.missing = FindResource(instance, MAKEINTRESOURCE(6), MAKEINTRESOURCE(RT_MENU));
        // The whole text after # must be a number; reading "5" and ignoring the rest would find
        // the menu.
        f.badText = FindResource(instance, "#5x", MAKEINTRESOURCE(RT_MENU));
        f.size = SizeofResource(instance, f.byNumber);
        f.namedSize = SizeofResource(instance, f.byName);

        f.first = LoadResource(instance, f.byNumber);
        f.second = LoadResource(instance, f.byNumber);
        const BYTE* p = static_cast<const BYTE*>(LockResource(f.first));
        // A failed lock leaves data empty, and the comparison after the run reports it.
        if (p)
            f.data.assign(p, p + f.size);
        f.free1 = FreeResource(f.first);
        // Two loads are outstanding before the first free, so the count goes from 2 to 1 and the
        // handle must still lock. The second free takes it to 0.
        f.lockedAfterOneFree = LockResource(f.first) != nullptr;
        f.free2 = FreeResource(f.second);
        f.lockedAfterBoth = LockResource(f.first) != nullptr;
        f.free3 = FreeResource(f.first);
    });
    EXPECT_TRUE(f.byNumber);
    EXPECT_EQ(f.byText, f.byNumber);
    EXPECT_EQ(f.again, f.byNumber);
    EXPECT_TRUE(f.byName);
    EXPECT_EQ(f.byNameLower, f.byName);
    EXPECT_FALSE(f.wrongType);
    EXPECT_FALSE(f.missing);
    EXPECT_FALSE(f.badText);
    EXPECT_EQ(f.size, 3u);
    EXPECT_EQ(f.namedSize, 4u);

    // Loading twice gives one handle with two loads, each freed by one FreeResource.
    EXPECT_TRUE(f.first);
    EXPECT_EQ(f.second, f.first);
    EXPECT_EQ(f.data, (std::vector<BYTE>{1, 2, 3}));
    // FreeResource returns FALSE when it succeeds, the reverse of most calls.
    EXPECT_EQ(f.free1, FALSE);
    EXPECT_TRUE(f.lockedAfterOneFree);
    EXPECT_EQ(f.free2, FALSE);
    EXPECT_FALSE(f.lockedAfterBoth);
    EXPECT_EQ(f.free3, TRUE);  // names nothing any more
}

TEST_F(ResourceLoad, HandlesStayWithTheirModule) {
    HRSRC mine;
    HGLOBAL acrossModules, loaded;
    Run([&](HINSTANCE instance) {
        mine = FindResource(instance, MAKEINTRESOURCE(5), MAKEINTRESOURCE(RT_MENU));
        // The load is not freed here, so the null from LockResource at the end is due to the reset
        // and not to a FreeResource.
        loaded = LoadResource(instance, mine);
    });
    // OTHER has a menu 5 of its own, so the refusal comes from the handle belonging to RESPROG,
    // not from a lack of such a resource.
    Run([&](HINSTANCE instance) { acrossModules = LoadResource(instance, mine); }, "OTHER");
    EXPECT_TRUE(loaded);
    EXPECT_FALSE(acrossModules);

    // Once the module is gone (a reset), its handles name nothing, even when a module of
    // the same name with other resources comes in.
    win16::ResetPlatform();
    win16::ModuleDesc desc;
    desc.name = "RESPROG";
    desc.winMain = &BodyMain;
    win16::Resource menu;
    menu.type = RT_ACCELERATOR;
    menu.id = 9;
    desc.resources.push_back(menu);
    ASSERT_TRUE(win16::RegisterModule(desc));
    EXPECT_EQ(LockResource(loaded), nullptr);
    EXPECT_EQ(SizeofResource(HINSTANCE(), mine), 0u);
}

}  // namespace
