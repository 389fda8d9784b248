// The rows of a list view and their index by key, against a plain vector that does the same
// the slow way, through long random runs of changes (with the empty slots squeezed out many
// times over).
#include "platform/ListRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using parlox::platform::ListEntry;
using parlox::platform::ListRows;

namespace {

ListEntry entry(const std::string& key, int icon = 1) {
    return {"text " + key, icon, key, "tag " + key};
}

int findIn(const std::vector<ListEntry>& model, const std::string& key) {
    auto found =
        std::find_if(model.begin(), model.end(), [&](const ListEntry& e) { return e.key == key; });
    return found == model.end() ? -1 : static_cast<int>(found - model.begin());
}

void expectSame(const ListRows& rows, const std::vector<ListEntry>& model, int step) {
    ASSERT_EQ(rows.count(), static_cast<int>(model.size())) << "step " << step;
    for (int i = 0; i < rows.count(); ++i) {
        ASSERT_EQ(rows.at(i), model[static_cast<std::size_t>(i)]) << "step " << step;
        ASSERT_EQ(rows.find(model[static_cast<std::size_t>(i)].key), i) << "step " << step;
    }
}

// The shown order the ordered runs use: by icon alone, so that many entries tie and keep the
// order they were added in.
bool byIcon(const ListEntry& a, const ListEntry& b) {
    return a.icon < b.icon;
}

std::vector<ListEntry> shownIn(std::vector<ListEntry> model) {
    std::stable_sort(model.begin(), model.end(), byIcon);
    return model;
}

// Random appends, removals, replacements and clears on the rows and on a plain vector, compared
// after every step; with an order, the rows as shown too, and every row foretold before a change
// checked after it.
void changeAtRandom(bool ordered, int keys, int steps) {
    std::mt19937 random(20240611);
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    auto someKey = [&] { return std::string("k").append(std::to_string(below(keys))); };

    ListRows rows;
    if (ordered)
        rows.setShownOrder(byIcon);
    std::vector<ListEntry> model;
    for (int step = 0; step < steps; ++step) {
        const int action = below(1000);
        if (action < 300) {
            // A batch, with keys listed already and keys repeated inside it.
            std::vector<ListEntry> batch;
            for (int n = below(12); n > 0; --n)
                batch.push_back(entry(someKey(), below(3) + 1));
            for (const ListEntry& e : batch)
                if (findIn(model, e.key) < 0)
                    model.push_back(e);
            rows.append(batch);
        } else if (action < 450) {
            // One entry, its row foretold.
            const ListEntry single = entry(someKey(), below(3) + 1);
            if (findIn(model, single.key) < 0) {
                const int foretold = rows.shownRowOfNew(single);
                rows.append({single});
                model.push_back(single);
                ASSERT_EQ(rows.shownRow(rows.count() - 1), foretold) << "step " << step;
            }
        } else if (action < 750 && !model.empty()) {
            int at = below(static_cast<int>(model.size()));
            rows.remove(at);
            model.erase(model.begin() + at);
        } else if (action < 950 && !model.empty()) {
            int at = below(static_cast<int>(model.size()));
            ListEntry next =
                entry(below(2) ? model[static_cast<std::size_t>(at)].key : someKey(), below(3) + 1);
            int holder = findIn(model, next.key);
            bool takes = holder < 0 || holder == at;
            const int foretold = takes ? rows.shownRowAfterReplacing(at, next) : -1;
            EXPECT_EQ(rows.replace(at, next), takes) << "step " << step;
            if (takes) {
                model[static_cast<std::size_t>(at)] = next;
                ASSERT_EQ(rows.shownRow(at), foretold) << "step " << step;
            }
        } else if (action == 999) {
            rows.clear();
            model.clear();
        }
        EXPECT_EQ(rows.find("k-none"), -1);
        expectSame(rows, model, step);
        const std::vector<ListEntry> shown = ordered ? shownIn(model) : model;
        for (int row = 0; row < rows.count(); ++row)
            ASSERT_EQ(rows.shownAt(row), shown[static_cast<std::size_t>(row)]) << "step " << step;
        if (testing::Test::HasFatalFailure())
            return;
    }
}

TEST(ListRows, BehaveLikeAPlainListUnderRandomChanges) {
    changeAtRandom(false, 200, 6000);
}

TEST(ListRows, ShowTheirEntriesInTheirOrderUnderRandomChanges) {
    // Few keys: many replacements and ties; many keys: blocks that fill, split and empty.
    changeAtRandom(true, 200, 6000);
    changeAtRandom(true, 5000, 8000);
}

TEST(ListRows, AnOrderSetLaterSortsWhatIsListedAndNoneGivesArrivalBack) {
    ListRows rows;
    rows.append({entry("a", 3), entry("b", 1), entry("c", 2), entry("d", 1)});
    rows.setShownOrder(byIcon);
    EXPECT_EQ(rows.shownAt(0).key, "b");
    EXPECT_EQ(rows.shownAt(1).key, "d");
    EXPECT_EQ(rows.shownAt(3).key, "a");
    EXPECT_THROW(rows.shownAt(4), std::out_of_range);
    rows.setShownOrder({});
    EXPECT_EQ(rows.shownAt(0).key, "a");
    EXPECT_EQ(rows.shownRow(2), 2);
}

TEST(ListRows, UnlistedKeepsWhatAppendTakesAndPositionsPastTheEndThrow) {
    ListRows rows;
    rows.append({entry("a"), entry("b")});
    std::vector<ListEntry> fresh =
        rows.unlisted({entry("b"), entry("c"), entry("c", 3), entry("d")});
    EXPECT_EQ(fresh, (std::vector<ListEntry>{entry("c"), entry("d")}));

    EXPECT_THROW(rows.at(2), std::out_of_range);
    EXPECT_THROW(rows.remove(-1), std::out_of_range);
    EXPECT_THROW(rows.replace(2, entry("x")), std::out_of_range);
    EXPECT_EQ(rows.count(), 2);
}

} // namespace
