// Long runs of mixed actions against a plain model of the list: after every step the list
// holds the model's texts in the model's order, the selection is still on the same item (or
// gone with it), and selection, caret and top index are inside their ranges. The actions
// come from a fixed seed, so every run is the same.
#include "listbox_fixture.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace lbtest {
namespace {

// A small generator of our own, so that the sequence is the same with every library.
struct Steps {
    std::uint32_t state;
    int Next(int n) {
        state = state * 1664525u + 1013904223u;
        return int((state >> 8) % std::uint32_t(n));
    }
};

int FoldedCompare(const std::string& a, const std::string& b) {
    return lstrcmpi(a.c_str(), b.c_str());
}

struct ModelCase {
    const char* name;
    DWORD style;
    std::uint32_t seed;
};

class ListBoxModel : public ListBoxTest, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(ListBoxModel, StaysInStepWithAPlainModel) {
    const ModelCase& c = GetParam();
    const bool sorted = (c.style & LBS_SORT) != 0;
    ASSERT_TRUE(CreateList(c.style, 100, 64));  // four rows
    const int page = 4;
    std::vector<std::string> model;
    std::string selected;  // the selected item's text (texts are unique), empty for none
    Steps steps{c.seed};
    int serial = 0;

    for (int step = 0; step < 1500; ++step) {
        int count = int(model.size());
        int op = steps.Next(count > 25 ? 10 : 7);  // grow to about 25 items, then also shrink
        std::string what;
        switch (op) {
        case 0:
        case 1: {  // add
            char text[16];
            std::snprintf(text, sizeof text, "%c%04d", "aBcD"[steps.Next(4)], serial++);
            LRESULT index = SendText(LB_ADDSTRING, 0, text);
            auto pos = sorted ? std::upper_bound(model.begin(), model.end(), std::string(text),
                                                 [](const std::string& a, const std::string& b) {
                                                     return FoldedCompare(a, b) < 0;
                                                 })
                              : model.end();
            ASSERT_EQ(index, pos - model.begin()) << "step " << step << " add " << text;
            model.insert(pos, text);
            what = "add";
            break;
        }
        case 2: {  // insert at an index, -1 or one beyond (refused)
            int index = steps.Next(count + 3) - 1;
            char text[16];
            std::snprintf(text, sizeof text, "i%04d", serial++);
            LRESULT got = SendText(LB_INSERTSTRING, WPARAM(index), text);
            if (index > count) {
                ASSERT_EQ(got, LB_ERR) << "step " << step;
            } else {
                int at = index == -1 ? count : index;
                ASSERT_EQ(got, at) << "step " << step;
                model.insert(model.begin() + at, text);
            }
            what = "insert";
            break;
        }
        case 3: {  // select an item, or nothing
            int index = steps.Next(count + 1) - 1;
            Send(LB_SETCURSEL, WPARAM(index));
            selected = index == -1 ? "" : model[index];
            what = "setcursel";
            break;
        }
        case 4: {  // a key or a click: the list decides; it must stay consistent
            const WORD keys[] = {VK_UP, VK_DOWN, VK_HOME, VK_END, VK_PRIOR, VK_NEXT};
            if (steps.Next(2))
                Key(keys[steps.Next(6)]);
            else
                Click(5, steps.Next(64));
            int sel = int(Send(LB_GETCURSEL));
            if (count == 0) {
                ASSERT_EQ(sel, LB_ERR);
            }
            selected = sel == LB_ERR ? selected : model[sel];
            what = "input";
            break;
        }
        case 5:
            Send(LB_SETTOPINDEX, WPARAM(steps.Next(count + 2)));
            what = "settop";
            break;
        case 6:
            if (steps.Next(40) == 0) {
                Send(LB_RESETCONTENT);
                model.clear();
                selected.clear();
                what = "reset";
                break;
            }
            [[fallthrough]];
        default: {  // delete, sometimes out of range
            int index = steps.Next(count + 1);
            LRESULT got = Send(LB_DELETESTRING, WPARAM(index));
            if (index >= count) {
                ASSERT_EQ(got, LB_ERR) << "step " << step;
            } else {
                ASSERT_EQ(got, count - 1) << "step " << step;
                if (model[index] == selected)
                    selected.clear();
                model.erase(model.begin() + index);
            }
            what = "delete";
            break;
        }
        }

        count = int(model.size());
        ASSERT_EQ(Send(LB_GETCOUNT), count) << "step " << step << " " << what;
        int sel = int(Send(LB_GETCURSEL));
        int caret = int(Send(LB_GETCARETINDEX));
        int top = int(Send(LB_GETTOPINDEX));
        ASSERT_EQ(sel == LB_ERR ? std::string() : Text(sel), selected) << "step " << step << " " << what;
        ASSERT_TRUE(caret >= 0 && caret <= std::max(0, count - 1)) << "step " << step << " caret " << caret;
        ASSERT_TRUE(top >= 0 && top <= std::max(0, count - page)) << "step " << step << " top " << top;
        if ((what == "setcursel" || what == "input") && sel != LB_ERR) {
            ASSERT_TRUE(sel >= top && sel < top + page) << "step " << step << " selection out of view";
        }
        if (step % 25 == 0 || what == "reset") {
            for (int i = 0; i < count; ++i) {
                ASSERT_EQ(Text(i), model[i]) << "step " << step << " item " << i;
                ASSERT_EQ(Send(LB_GETSEL, WPARAM(i)), i == sel ? 1 : 0) << "step " << step << " item " << i;
            }
        }
    }
}

void PrintTo(const ModelCase& c, std::ostream* os) { *os << c.name; }

const ModelCase kModelCases[] = {
    {"unsorted", LBS_NOTIFY, 1},
    {"sorted", LBS_NOTIFY | LBS_SORT, 2},
    {"ownerdrawnsorted", LBS_NOTIFY | LBS_SORT | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 3},
};
INSTANTIATE_TEST_SUITE_P(Styles, ListBoxModel, ::testing::ValuesIn(kModelCases),
                         [](const ::testing::TestParamInfo<ModelCase>& info) { return info.param.name; });

}  // namespace
}  // namespace lbtest
