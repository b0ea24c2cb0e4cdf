#include "instruments/chart_rows.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using lumetrix::chart_rows;

namespace {

// Rows in a chunk of storage; tests cross its edges on purpose.
constexpr std::int64_t chunk = 16384;

// The first row whose drawn x is >= (strict: >) x, by walking every row.
std::int64_t walk_bound(const chart_rows& rows, double x, bool strict)
{
    for (std::int64_t r = rows.first(); r < rows.end(); ++r)
        if (strict ? rows.drawn_x(r) > x : rows.drawn_x(r) >= x)
            return r;
    return rows.end();
}

}  // namespace

TEST(ChartRows, StepsBackAreDrawnAtTheRunningMaximumAndReadBackAsGiven)
{
    struct sequence {
        const char* name;
        std::vector<double> given;
        std::vector<double> drawn;
    };
    const sequence cases[] = {
        {"rising", {1, 2, 3}, {1, 2, 3}},
        {"one step back", {1, 2, 1.5, 3}, {1, 2, 2, 3}},
        {"falling all the way", {5, 4, 3}, {5, 5, 5}},
        {"equal x", {7, 7, 7}, {7, 7, 7}},
        {"back below the first", {10, 11, -3, 12}, {10, 11, 11, 12}},
    };
    for (const sequence& c : cases) {
        chart_rows rows;
        for (double x : c.given)
            rows.append(x);
        ASSERT_EQ(rows.size(), std::int64_t(c.given.size())) << c.name;
        for (std::size_t r = 0; r < c.given.size(); ++r) {
            EXPECT_EQ(rows.drawn_x(std::int64_t(r)), c.drawn[r]) << c.name << " row " << r;
            EXPECT_EQ(rows.given_x(std::int64_t(r)), c.given[r]) << c.name << " row " << r;
        }
        EXPECT_EQ(rows.last_x(), c.drawn.back()) << c.name;
    }
}

TEST(ChartRows, LookUpsByXFindTheEdgesOfEqualRunsAcrossChunks)
{
    chart_rows rows;
    // Three chunks and a bit; every x twice, so each look-up has a run to find the edge of.
    const std::int64_t n = 3 * chunk + 100;
    for (std::int64_t r = 0; r < n; ++r) {
        const std::int64_t x = r / 2;
        rows.append(double(x));
    }
    const std::int64_t chunk_middle = chunk / 2, last_x = (n - 1) / 2;
    struct look_up {
        double x;
        std::int64_t lower, upper;
    };
    const look_up cases[] = {
        {-1, 0, 0},                                    // before the first row
        {0, 0, 2},                                     // the first run
        {0.5, 2, 2},                                   // between two runs
        {double(chunk_middle), chunk, chunk + 2},      // a run that starts a chunk
        {double(chunk_middle) - 1, chunk - 2, chunk},  // one that ends a chunk
        {double(last_x), n - 2, n},                    // the last run
        {1e9, n, n},                                   // past the last row
    };
    for (const look_up& c : cases) {
        EXPECT_EQ(rows.lower_bound(c.x), c.lower) << c.x;
        EXPECT_EQ(rows.upper_bound(c.x), c.upper) << c.x;
    }
}

TEST(ChartRows, TheRingDropsWholeChunksAndForgetsTheirStepsBack)
{
    chart_rows rows;
    const std::int64_t n = 3 * chunk;
    for (std::int64_t r = 0; r < n; ++r)
        rows.append(r % 1000 == 999 ? 0.0 : double(r));  // a step back every 1000 rows
    const std::size_t full = rows.bytes();

    rows.drop_front(chunk + 10);
    EXPECT_EQ(rows.first(), chunk + 10);
    EXPECT_EQ(rows.end(), n);
    EXPECT_LT(rows.bytes(), full) << "the oldest chunk is given back";
    EXPECT_EQ(rows.lower_bound(-5), rows.first()) << "rows dropped from a kept chunk are never found";
    EXPECT_EQ(rows.upper_bound(double(chunk)), rows.first());
    for (std::int64_t r = rows.first(); r < rows.end(); r += 997) {
        const bool back = r % 1000 == 999;
        EXPECT_EQ(rows.given_x(r), back ? 0.0 : double(r)) << r;
        EXPECT_EQ(rows.drawn_x(r), back ? double(r - 1) : double(r)) << r;
    }

    rows.append(double(n));  // appends go on after a drop
    EXPECT_EQ(rows.drawn_x(n), double(n));
    rows.drop_front(10 * n);  // more than there are: all gone
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(rows.lower_bound(0), rows.end());
    rows.clear();
    EXPECT_EQ(rows.first(), 0);
    EXPECT_EQ(rows.end(), 0);
    EXPECT_EQ(rows.last_x(), 0);
    for (std::int64_t r = 0; r < chunk + 1; ++r)  // a fresh start fills chunks again
        rows.append(double(-r));
    EXPECT_EQ(rows.size(), chunk + 1);
    EXPECT_EQ(rows.drawn_x(chunk), 0.0);
    EXPECT_EQ(rows.given_x(chunk), double(-chunk));
}

TEST(ChartRows, ColumnBoundsMatchALookUpOfEveryEdge)
{
    std::mt19937 rng(11);
    for (int round = 0; round < 20; ++round) {
        chart_rows rows;
        const int n = int(rng() % 40000) + 1;
        double x = 100;
        for (int r = 0; r < n; ++r) {
            // Gaps, runs of equal x and the odd step back.
            const unsigned k = rng() % 10;
            x += k == 0 ? 0.0 : k == 1 ? 50.0 : k == 2 ? -3.0 : 1.0;
            rows.append(x);
        }
        if (round % 3 == 0)
            rows.drop_front(rng() % std::uint32_t(n));
        const int columns = int(rng() % 2000) + 1;
        const double x_min = 100 + double(rng() % 20000) - 5000;
        const double x_max = x_min + 1 + double(rng() % 60000);
        std::vector<std::int64_t> bounds;
        rows.column_bounds(x_min, x_max, columns, bounds);
        ASSERT_EQ(bounds.size(), std::size_t(columns) + 1);
        const double dx = (x_max - x_min) / columns;
        for (int p = 0; p < columns; ++p)
            ASSERT_EQ(bounds[std::size_t(p)], walk_bound(rows, x_min + p * dx, false))
                << "round " << round << " column " << p;
        EXPECT_EQ(bounds.back(), std::max(bounds[std::size_t(columns) - 1], walk_bound(rows, x_max, true)))
            << "round " << round;
    }
}
