/*
 * Drives the instrument widgets and their painting helpers through Qt Test and GoogleTest. The
 * checks look at pixels of rendered images, recorded text boxes, emitted signals and repaint
 * counts. Helpers at the top count exact-colour pixels, look for a colour within a row of a point,
 * and map chart values to plot rows through the same layout routine the painter calls, so each
 * check follows the drawn geometry rather than fixed coordinates. A paint device that only records
 * text lets label placement be tested without rasterising anything. Tests that send mouse, key or
 * focus events first show their widget and wait until it is exposed or active.
 */
#include "instruments/iAnalogDisplayX.h"
#include "instruments/iAngularGaugeX.h"
#include "instruments/iLedRectangleX.h"
#include "instruments/iLedRoundX.h"
#include "instruments/iLinearGaugeX.h"
#include "instruments/iPlotX.h"
#include "instruments/iSevenSegmentAnalogX.h"
#include "instruments/iStripChartX.h"
#include "instruments/instrument_painters.h"
#include "instruments/paint_helpers.h"
#include "platform/colour.h"
#include "platform/date_time.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

using namespace lumetrix;

namespace {

// One second as a fraction of a day, so x values are counted in days and each row step adds one
// second.
constexpr double second = 1.0 / 86400.0;
// Start of every synthetic x range used by the tests below.
constexpr double x0 = 45000.25;

// Counts pixels whose QRgb equals the colour exactly, so anti-aliased edge pixels in blended
// shades are not counted. A null region means the whole image; any other region is first clipped
// to the image, so a region reaching past an edge counts only the part inside.
int count_colour(const QImage& image, const QColor& colour, const QRect& region = QRect())
{
    const QRect r = region.isNull() ? image.rect() : region.intersected(image.rect());
    // Compared as whole QRgb values, alpha included.
    const QRgb want = colour.rgb();
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += image.pixel(x, y) == want ? 1 : 0;
    return n;
}

// True when the colour is on the image row y (or one pixel beside it) at x.
bool colour_near(const QImage& image, int x, int y, const QColor& colour)
{
    // Checks rows y-1, y and y+1, so a line rounded one row off its ideal position still counts;
    // rows outside the image are skipped through valid().
    for (int dy = -1; dy <= 1; ++dy)
        if (image.valid(x, y + dy) && image.pixel(x, y + dy) == colour.rgb())
            return true;
    return false;
}

// Plot rectangle and y range as the painter used them, so a test can turn a chart value into the
// pixel row it lands on.
struct chart_geometry {
    QRectF plot;
    double ylo, yhi;
    // Linear map with larger values higher up: with ylo 0, yhi 100, plot bottom 250 and height
    // 200, v = 80 gives 250 - 0.8 * 200 = 90. It divides by yhi - ylo, so it is only used on
    // charts whose drawn range is not empty.
    int y_of(double v) const { return int(std::lround(plot.bottom() - (v - ylo) / (yhi - ylo) * plot.height())); }
};

// Takes the y range the chart actually draws, and the plot rectangle from the layout routine the
// painter uses, for a picture of the given size at the origin.
chart_geometry geometry(const strip_chart_model& chart, QSize size)
{
    const auto [lo, hi] = chart.drawn_y_range();
    return {layout_strip_chart(chart, QRectF(QPointF(0, 0), QSizeF(size))).plot, lo, hi};
}

// Two channels that carry values on alternate rows, as Rudlex rows do.
void fill_alternating(iStripChartX& chart, int rows)
{
    // Fixed 0..100 axis so the levels 80 and 20 land on known rows.
    chart.SetYAxisRange(0, 100);
    // The range spans exactly rows-1 seconds, so the first row sits on the plot's left edge and
    // the last on its right; the cursor test's row/59 mapping for 60 rows relies on this.
    chart.SetXAxisRange(x0, x0 + (rows - 1) * second);
    chart.AddChannel("red", bgr(255, 0, 0));
    chart.AddChannel("blue", bgr(0, 0, 255));
    // The rows are added inside one update bracket.
    chart.BeginUpdate();
    for (int r = 0; r < rows; ++r) {
        chart.AddRow(x0 + r * second);
        // Even rows give channel 0 the value 80 and odd rows give channel 1 the value 20, so each
        // channel has a value only on every other row; -1 is the row index used right after AddRow
        // throughout these tests.
        chart.SetChannelValue(r % 2, -1, r % 2 == 0 ? 80 : 20);
    }
    chart.EndUpdate();
}

}  // namespace

TEST(StripChartPicture, EachChannelIsDrawnThroughItsOwnPoints)
{
    iStripChartX chart;
    // Legend off so it cannot cover the sampled plot columns.
    chart.setLegendVisible(false);
    fill_alternating(chart, 60);
    const QSize size(600, 300);
    const QImage image = chart.render_image(size);
    const chart_geometry g = geometry(chart, size);
    const QColor red(255, 0, 0), blue(0, 0, 255);

    int red_hits = 0, blue_hits = 0, columns = 0;
    // Samples the middle 60% of the plot width, away from the ends where a line starts or stops.
    for (int x = int(g.plot.left() + g.plot.width() * 0.2); x < int(g.plot.left() + g.plot.width() * 0.8); ++x) {
        ++columns;
        red_hits += colour_near(image, x, g.y_of(80), red) ? 1 : 0;
        blue_hits += colour_near(image, x, g.y_of(20), blue) ? 1 : 0;
    }
    // More than nine in ten sampled columns must show the line at its level; a 500-pixel plot
    // samples 300 columns and needs over 270 hits.
    EXPECT_GT(red_hits, columns * 9 / 10) << "a level line at 80, not a saw down to 0 at the other channel's rows";
    EXPECT_GT(blue_hits, columns * 9 / 10);
    // Band from the row of 70 down to the plot bottom; any red there would mean channel 0 fell
    // toward zero on the rows it has no value.
    const QRect below_red(int(g.plot.left()), g.y_of(70), int(g.plot.width()), int(g.plot.bottom()) - g.y_of(70));
    EXPECT_EQ(count_colour(image, red, below_red), 0);

    // Only channel 1 is hidden, and then the whole plot rectangle is searched for its blue.
    chart.SetChannelVisible(1, false);
    EXPECT_EQ(count_colour(chart.render_image(size), blue, g.plot.toRect()), 0) << "a hidden channel is not drawn";
}

TEST(StripChartPicture, DecimationKeepsASingleRowSpike)
{
    iStripChartX chart;
    chart.setLegendVisible(false);
    chart.SetYAxisRange(0, 100);
    chart.AddChannel("v", bgr(255, 0, 0));
    // 400,000 rows on an 800-pixel picture is about 500 rows per pixel column, so rows must be
    // reduced per column while extremes are kept.
    const int rows = 400000;
    chart.BeginUpdate();
    for (int r = 0; r < rows; ++r) {
        chart.AddRow(x0 + r * second);
        // A single row at 90 amid rows at 10.
        chart.SetChannelValue(0, -1, r == 234567 ? 90 : 10);
    }
    chart.EndUpdate();
    // Set after the data so the whole log is in view, from x0 to one second past the last row.
    chart.SetXAxisRange(x0, x0 + rows * second);
    const QSize size(800, 300);
    const QImage image = chart.render_image(size);
    const chart_geometry g = geometry(chart, size);
    // Expected column of the spike: 234567 / 400000 ≈ 0.586 of the plot width from its left edge.
    const double spike_px = g.plot.left() + 234567.0 / rows * g.plot.width();
    bool found = false;
    // Searches two columns either side to allow for the rounding of rows to columns.
    for (int x = int(spike_px) - 2; x <= int(spike_px) + 2; ++x)
        found = found || colour_near(image, x, g.y_of(90), QColor(255, 0, 0));
    EXPECT_TRUE(found) << "one row out of 400,000 must still show";
}

// Dense channels over each other, widths 1 and 2: the screen picture leaves
// out the span pixels a later channel covers and writes the rest straight
// into the image. An image the painter must fill itself gets every span
// whole; both must show the same.
TEST(StripChartPicture, SpansHiddenByLaterChannelsLeaveThePictureAsItWas)
{
    iStripChartX chart;
    chart.setLegendVisible(false);
    chart.SetYAxisRange(0, 150);
    const std::uint32_t colours[] = {bgr(255, 0, 0), bgr(0, 160, 0), bgr(0, 0, 255), bgr(200, 200, 0)};
    for (int ch = 0; ch < 8; ++ch)
        chart.AddChannel(QString("c%1").arg(ch), colours[ch % 4], 0, ch % 3 == 0 ? 2 : 1);
    // Fixed seed, so the data and the pictures are the same on every run.
    std::mt19937 rng(3);
    const int rows = 60000;
    chart.BeginUpdate();
    for (int r = 0; r < rows; ++r) {
        chart.AddRow(x0 + r * second);
        for (int ch = 0; ch < 8; ++ch)
            // Wide random spans for some channels, narrow bands for others.
            chart.SetChannelValue(ch, -1, ch % 2 ? double(rng() % 150) : 20.0 * ch + double(rng() % 10));
    }
    chart.EndUpdate();
    // Views of all 60000 rows, of the last 900 and of the last 120, so dense, medium and sparse
    // drawing are each compared.
    for (const double shown : {double(rows), 900.0, 120.0}) {
        chart.SetXAxisRange(x0 + (rows - shown) * second, x0 + rows * second);
        const QSize size(700, 260);
        QImage direct(size, QImage::Format_RGB32);
        QImage painted(size, QImage::Format_RGB888);
        // Both images start white and get the same paint call; only their pixel formats differ.
        for (QImage* image : {&direct, &painted}) {
            image->fill(Qt::white);
            QPainter p(image);
            // The last argument leaves the cursor out of the picture.
            paint_strip_chart(p, QRectF(QPointF(0, 0), QSizeF(size)), chart, false);
        }
        // Texts (the cursor's too) blend a little differently in the two formats.
        const QRect plot = geometry(chart, size).plot.toAlignedRect();
        // The RGB888 picture is converted to the same format first, so the comparison is of pixels
        // alone.
        EXPECT_EQ(direct.copy(plot), painted.convertToFormat(QImage::Format_RGB32).copy(plot))
            << shown << " rows in view";
    }
}

TEST(StripChartPicture, BadRangesStillDraw)
{
    iStripChartX chart;
    chart.AddChannel("v", bgr(255, 0, 0));
    chart.AddRow(x0);
    chart.SetChannelValue(0, -1, 50);
    // A zero-width x range and a zero-height y range; a painter dividing by either span would get
    // no finite coordinates.
    chart.SetXAxisRange(x0, x0);
    chart.SetYAxisRange(7, 7);
    // Tick counts far beyond what 300 by 200 pixels can hold.
    chart.setXAxisTickMajorCount(100000);
    chart.setYAxisTickMinorCount(100000);
    const QImage image = chart.render_image(QSize(300, 200));
    EXPECT_FALSE(image.isNull());
    // Pure red can only come from the lone data point, not from axes or grid.
    EXPECT_GT(count_colour(image, QColor(255, 0, 0)), 0) << "the single point is drawn";
}

// Wide lines are filled band by band for speed; the picture must not move by
// a single pixel: zigzags on whole and half pixels, vertical steps, repeated
// x, a line reaching past the clip, widths 2 and 3, a fractional clip inside.
TEST(StripChartPicture, WideLinesInBandsMatchTheLineDrawnWhole)
{
    // Fixed seed, so a failing round can be reproduced.
    std::mt19937 rng(11);
    for (int round = 0; round < 24; ++round) {
        QPolygonF line;
        // Every fourth round starts left of the clip at -30.5, reaching past it; the others start
        // on a half pixel inside.
        double x = round % 4 == 0 ? -30.5 : 3.5;
        // Between 2 and 401 points.
        const int points = 2 + int(rng() % 400);
        for (int i = 0; i < points; ++i) {
            // Odd rounds use half-pixel y values from 10.5 up; even rounds use tenths of a pixel
            // from 5 to 304.9.
            const double y = round % 2 ? 10.5 + double(rng() % 300) : 5 + double(rng() % 3000) / 10.0;
            line << QPointF(x, y);
            // One point in five keeps the previous x, giving vertical steps and repeated x; x
            // never decreases, so each of these lines rises along x.
            if (rng() % 5 != 0)
                x += round % 3 == 0 ? double(rng() % 100) / 25.0 : 2.0;
        }
        // Width 2 on even rounds, 3 on odd ones.
        const int width = 2 + round % 2;
        // A clip with fractional edges lying inside the image.
        const QRectF painter_clip(4.25, 3.5, 590.5, 300.75);
        QImage whole(620, 330, QImage::Format_RGB32);
        whole.fill(Qt::white);
        // A copy of the white image, so both draws start from identical pixels.
        QImage banded = whole;
        {
            QPainter p(&whole);
            p.setClipRect(painter_clip);
            p.setPen(cosmetic_pen(QColor(200, 0, 0), width));
            // The reference: QPainter draws the whole polyline in one call.
            p.drawPolyline(line);
        }
        {
            QPainter p(&banded);
            p.setClipRect(painter_clip);
            p.setPen(cosmetic_pen(QColor(200, 0, 0), width));
            // The band area is the clip grown by one pixel each way and rounded outward to whole
            // pixels.
            draw_rising_polyline_in_bands(p, line, painter_clip.adjusted(-1, -1, 1, 1).toAlignedRect());
        }
        // ASSERT stops at the first round that differs and reports its point count and width.
        ASSERT_EQ(banded, whole) << "round " << round << ", " << points << " points, width " << width;
    }
    // A line that steps back is drawn whole, still the same picture.
    QPolygonF back{{10, 10}, {200, 100}, {50, 20},  {300, 200}, {20, 150}, {400, 40},
                   {60, 90}, {500, 10},  {70, 250}, {550, 30},  {30, 30},  {580, 280}};
    QImage whole(620, 330, QImage::Format_RGB32);
    whole.fill(Qt::white);
    QImage banded = whole;
    {
        QPainter p(&whole);
        p.setPen(cosmetic_pen(Qt::blue, 2));
        p.drawPolyline(back);
    }
    {
        QPainter p(&banded);
        p.setPen(cosmetic_pen(Qt::blue, 2));
        // The whole image is the band area, with no clip set.
        draw_rising_polyline_in_bands(p, back, banded.rect());
    }
    EXPECT_EQ(banded, whole);
}

// Every pixel of one picture lies at most `reach` pixels from one of the other.
bool within_pixels(const QImage& a, const QImage& b, QRgb background, int reach)
{
    // Scans every pixel of a; background pixels need no match.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) == background)
                continue;
            bool near = false;
            // Looks through the (2*reach+1)-pixel square around the same spot in b for the very
            // same colour; reach 2 checks 25 pixels. The first pixel without a match ends the
            // search with false.
            for (int dy = -reach; dy <= reach && !near; ++dy)
                for (int dx = -reach; dx <= reach && !near; ++dx)
                    near = b.valid(x + dx, y + dy) && b.pixel(x + dx, y + dy) == a.pixel(x, y);
            if (!near)
                return false;
        }
    return true;
}

// Wide screen lines drawn side by side look like their outline: zigzags,
// smooth curves, diagonals, single segments, widths 2..4; a lone point shows.
TEST(StripChartPicture, WideLinesSideBySideLookLikeTheirOutline)
{
    std::mt19937 rng(5);
    for (int round = 0; round < 12; ++round) {
        // Widths cycle 2, 3, 4.
        const int width = 2 + round % 3;
        std::vector<QPolygonF> chains(1);
        for (int i = 0; i < 200; ++i) {
            // Odd rounds give random zigzags from 20 to 279.9; even rounds give a sine of
            // amplitude 100 around row 150 whose period grows with the round.
            const double y = round % 2 ? 20 + double(rng() % 2600) / 10.0 : 150 + 100 * std::sin(i / (5.0 + round));
            // Points 2.7 pixels apart from x 20.5, so 200 points span about 537 pixels.
            chains[0] << QPointF(20.5 + i * 2.7, y);
        }
        // A long diagonal, a short horizontal segment and a zero-length segment.
        std::vector<QLineF> lines{QLineF(30, 30, 200, 250), QLineF(400, 40, 420, 40), QLineF(300, 100, 300, 100)};
        QImage outline(600, 300, QImage::Format_RGB32);
        outline.fill(Qt::white);
        QImage side = outline;
        {
            QPainter p(&outline);
            p.setPen(cosmetic_pen(QColor(0, 0, 200), width));
            // The reference is QPainter's own outline of the polyline and of the separate lines.
            p.drawPolyline(chains[0]);
            p.drawLines(lines.data(), int(lines.size()));
        }
        {
            QPainter p(&side);
            p.setPen(cosmetic_pen(QColor(0, 0, 200), width));
            // The same chain and lines go through the helper under test, with the width passed
            // separately.
            draw_wide_lines(p, chains, lines, width);
        }
        const QColor blue(0, 0, 200);
        const int drawn = count_colour(outline, blue), drawn_side = count_colour(side, blue);
        // The helper's pixel count may differ from the outline's by an eighth of the outline's
        // count.
        EXPECT_NEAR(drawn_side, drawn, drawn / 8.0) << "round " << round << ", width " << width;
        // The tips of sharp turns and the square ends may reach a pixel further.
        EXPECT_TRUE(within_pixels(side, outline, QColor(Qt::white).rgb(), 2)) << "round " << round;
        EXPECT_TRUE(within_pixels(outline, side, QColor(Qt::white).rgb(), 1)) << "round " << round;
        // The outline of a point is empty; the chart means a lone point to show.
        QImage point(20, 20, QImage::Format_RGB32);
        point.fill(Qt::white);
        {
            QPainter p(&point);
            p.setPen(cosmetic_pen(blue, width));
            // A chain of a single point and no lines.
            draw_wide_lines(p, {QPolygonF{QPointF(10, 10)}}, {}, width);
        }
        // A lone point fills a width-by-width square, e.g. 9 pixels at width 3.
        EXPECT_EQ(count_colour(point, blue), width * width) << "a lone point shows";
    }
}

TEST(StripChartOutput, PrintsToPdfAndSavesJpeg)
{
    // The folder and everything written into it go away with this object at the end of the test.
    QTemporaryDir dir;
    iStripChartX chart;
    chart.resize(500, 300);
    fill_alternating(chart, 100);
    // Font, comment lines, orientation and margins are all set before the first print.
    chart.setPrinterCommentLinesFont("arial", 12, false);
    for (const char* line : {" ", "OMD xy diagram", " ", " ", "Printed by Lumetrix"})
        chart.AddPrinterCommentLine(line);
    chart.setPrinterOrientation(1);
    chart.setPrinterMarginLeft(2.0);
    chart.setPrinterMarginTop(0.5);

    const QString pdf = dir.filePath("chart.pdf");
    // An explicit file name sends the print to a PDF there.
    chart.setPrintToFile(pdf);
    EXPECT_TRUE(chart.PrintChart());
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Checks the PDF header and a size over 1000 bytes, so a page was written, not an empty file.
    EXPECT_TRUE(file.read(4) == "%PDF");
    EXPECT_GT(file.size(), 1000);
    chart.ClearPrinterCommentLines();
    EXPECT_TRUE(chart.PrinterCommentLines().isEmpty());

    const QString overridden = dir.filePath("override.pdf");
    // The override is static and so affects every chart; it is set while the chart has no file of
    // its own and cleared right after printing, so later tests are not affected.
    iStripChartX::set_print_file_override(overridden);
    chart.setPrintToFile(QString());
    EXPECT_TRUE(chart.PrintChart());
    iStripChartX::set_print_file_override(QString());
    EXPECT_GT(QFile(overridden).size(), 1000);
    // The chart records where the last print went and that it was not cancelled.
    EXPECT_EQ(chart.LastPrintTarget(), overridden);
    EXPECT_FALSE(chart.LastPrintCancelled());

    // A file that cannot be written is a failure the caller reports, not a cancel.
    const QString nowhere = dir.filePath("no/such/folder/chart.pdf");
    chart.setPrintToFile(nowhere);
    // The unwritable path is reported as failure, not as a cancel, and is still recorded as the
    // target.
    EXPECT_FALSE(chart.PrintChart());
    EXPECT_FALSE(chart.LastPrintCancelled());
    EXPECT_EQ(chart.LastPrintTarget(), nowhere);
    // Cleared so no print file stays set for the rest of the test.
    chart.setPrintToFile(QString());

    const QString jpeg = dir.filePath("chart.jpg");
    // The saved picture must read back at the widget's 500 by 300 size.
    EXPECT_TRUE(chart.SaveImageToJPEG(jpeg, 100, false));
    const QImage back(jpeg);
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), QSize(500, 300));
    // Saving into a missing folder returns false.
    EXPECT_FALSE(chart.SaveImageToJPEG(dir.filePath("no/such/folder/x.jpg"), 100, false));
}

TEST(StripChartUser, MouseAndKeysMoveTheCursor)
{
    iStripChartX chart;
    chart.resize(600, 300);
    fill_alternating(chart, 60);
    // Shown and exposed before any mouse or key event is sent.
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    // The spies count CursorMoved and ModeToggle emissions from here on.
    QSignalSpy moved(&chart, &iStripChartX::CursorMoved);
    QSignalSpy toggled(&chart, &iStripChartX::ModeToggle);
    const QRectF plot = layout_strip_chart(chart, QRectF(chart.rect())).plot;
    // Pixel of a row at mid-height of the plot; row/59 holds because fill_alternating spans 60
    // rows edge to edge, so row 30 sits at 30/59 ≈ 0.51 of the plot width.
    auto px_of_row = [&](int row) {
        return QPoint(int(std::lround(plot.left() + row / 59.0 * plot.width())), int(plot.center().y()));
    };

    // A press puts the cursor on the row under the mouse and emits one move.
    QTest::mousePress(&chart, Qt::LeftButton, Qt::NoModifier, px_of_row(30));
    EXPECT_EQ(chart.CursorIndex(), 30);
    EXPECT_EQ(moved.count(), 1);
    // Built by hand so the event carries the held left button in its buttons while its own button
    // is none, which makes it a drag.
    QMouseEvent drag(QEvent::MouseMove, QPointF(px_of_row(40)), chart.mapToGlobal(QPointF(px_of_row(40))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&chart, &drag);
    EXPECT_EQ(chart.CursorIndex(), 40);
    EXPECT_EQ(moved.count(), 2);
    QTest::mouseRelease(&chart, Qt::LeftButton, Qt::NoModifier, px_of_row(40));

    struct key_step {
        Qt::Key key;
        int row;
        int signals_after;
    };
    // Each step gives the row and the running move count expected after it; a key that cannot move
    // the cursor leaves the count unchanged.
    const key_step steps[] = {{Qt::Key_Right, 41, 3}, {Qt::Key_Left, 40, 4}, {Qt::Key_End, 59, 5},
                              {Qt::Key_Right, 59, 5},  // already at the last row: no move, no event
                              {Qt::Key_Home, 0, 6},   {Qt::Key_Left, 0, 6}};
    for (const key_step& s : steps) {
        QTest::keyClick(&chart, s.key);
        EXPECT_EQ(chart.CursorIndex(), s.row);
        EXPECT_EQ(moved.count(), s.signals_after);
    }

    // A double click emits ModeToggle once.
    QTest::mouseDClick(&chart, Qt::LeftButton, Qt::NoModifier, px_of_row(10));
    EXPECT_EQ(toggled.count(), 1);
}

TEST(StripChartUser, ArrowKeysScrollTheViewToTheCursor)
{
    iStripChartX chart;
    chart.resize(600, 300);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    // A view ten seconds wide.
    chart.SetXAxisRange(x0, x0 + 10 * second);
    for (int r = 0; r < 100; ++r)
        chart.AddRow(x0 + r * second);  // the view follows to the newest rows
    // Cursor on the newest row, which the followed view is showing.
    chart.setCursorIndex(99);
    // Home moves the cursor to row 0, outside the view; the view must scroll back to start at x0
    // and keep its ten-second width.
    QTest::keyClick(&chart, Qt::Key_Home);
    EXPECT_EQ(chart.CursorIndex(), 0);
    EXPECT_NEAR(chart.XAxisMin(), x0, 1e-9);
    EXPECT_NEAR(chart.XAxisMax() - chart.XAxisMin(), 10 * second, 1e-9);
}

TEST(StripChartUser, WheelScrollsAndCtrlWheelZoomsTheRange)
{
    iStripChartX chart;
    chart.resize(600, 300);
    // A range one unit wide; no data is needed.
    chart.SetXAxisRange(100, 101);
    // Both wheel events are placed at the plot centre.
    const QPointF at = layout_strip_chart(chart, QRectF(chart.rect())).plot.center();
    // A positive angle delta of 120, one notch, with no modifier.
    QWheelEvent back(at, chart.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(&chart, &back);
    // One notch moves the range down by a tenth of its width, 100..101 to 99.9..100.9.
    EXPECT_NEAR(chart.XAxisMin(), 99.9, 1e-9);
    EXPECT_NEAR(chart.XAxisMax(), 100.9, 1e-9);
    QWheelEvent zoom(at, chart.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(&chart, &zoom);
    // The same notch with Ctrl narrows the width from 1.0 to 0.8.
    EXPECT_NEAR(chart.XAxisMax() - chart.XAxisMin(), 0.8, 1e-9);
    // The mouse stays on the plot centre, 100.4 in 99.9..100.9; zooming around it keeps the
    // midpoint near 100.4, about 100.0..100.8.
    EXPECT_NEAR((chart.XAxisMax() + chart.XAxisMin()) / 2, 100.4, 0.01) << "zoomed around the mouse";
}

TEST(StripChartRepaint, ScreenPictureFollowsEveryChange)
{
    // The widget keeps its picture between cursor moves; any other change
    // must show on the next paint.
    iStripChartX chart;
    chart.resize(500, 300);
    chart.setLegendVisible(false);
    fill_alternating(chart, 40);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    // Plot rectangle for the widget's own rect, so only plot pixels are counted.
    const QRect plot = layout_strip_chart(chart, QRectF(chart.rect())).plot.toRect();
    const QColor red(255, 0, 0), green(0, 255, 0);
    // grab() renders the widget as a paint would show it now, so each count reflects the latest
    // change.
    EXPECT_GT(count_colour(chart.grab().toImage(), red, plot), 50);
    // A colour change alone must turn every red plot pixel green in the next grab.
    chart.SetChannelColor(0, bgr(0, 255, 0));
    QImage shown = chart.grab().toImage();
    EXPECT_EQ(count_colour(shown, red, plot), 0);
    EXPECT_GT(count_colour(shown, green, plot), 50);
    // A change made inside an update bracket must show once the bracket ends.
    chart.BeginUpdate();
    chart.SetChannelVisible(0, false);
    chart.EndUpdate();
    EXPECT_EQ(count_colour(chart.grab().toImage(), green, plot), 0);
}

TEST(StripChartRepaint, EndUpdateSchedulesOneRepaintNotOnePerRow)
{
    iStripChartX chart;
    chart.resize(400, 200);
    // One channel and no rows yet.
    chart.AddChannel("v", 0xFF);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    // Lets the first paints settle before the baseline count is taken.
    QTest::qWait(200);
    const int before = chart.paint_count();

    // Two BeginUpdate calls come before the rows and one EndUpdate follows.
    chart.BeginUpdate();
    chart.BeginUpdate();
    for (int r = 0; r < 5000; ++r) {
        chart.AddRow(x0 + r * second);
        chart.SetChannelValue(0, -1, r % 100);
    }
    // An event-loop turn inside the bracket must not paint.
    QCoreApplication::processEvents();
    EXPECT_EQ(chart.paint_count(), before) << "nothing is drawn inside an update";
    chart.EndUpdate();
    // Waits for the scheduled repaint; exactly one must have happened.
    QTest::qWait(300);
    EXPECT_EQ(chart.paint_count(), before + 1);

    // The sensor-log readers bracket every row; event-loop turns come in between.
    const int start = chart.paint_count();
    // 20000 bracketed rows with an event-loop turn every 2000, i.e. ten turns at r = 0, 2000, ...,
    // 18000; with the final wait the count must stay within 12 repaints.
    for (int r = 0; r < 20000; ++r) {
        chart.BeginUpdate();
        chart.AddRow(x0 + (5000 + r) * second);
        chart.SetChannelValue(0, -1, r % 50);
        chart.EndUpdate();
        if (r % 2000 == 0)
            QCoreApplication::processEvents();
    }
    QTest::qWait(300);
    EXPECT_GE(chart.paint_count(), start + 1);
    EXPECT_LE(chart.paint_count(), start + 12);
}

TEST(GaugePicture, LinearGaugeSectionsAndPointers)
{
    iLinearGaugeX gauge;
    // Scale up to 150, as y_of assumes; section 1 ends at 100 and section 2 covers the rest.
    gauge.setPositionMax(150);
    gauge.setSectionCount(2);
    gauge.setSectionColor1(0xC0C0C0);
    gauge.setSectionColor2(0x3778FF);
    gauge.setSectionEnd1(100);
    gauge.setTickMajorCount(7);
    gauge.setPointerColor(0xC6);
    gauge.setPosition(0);
    const QSize size(70, 300);
    const QRectF strip = linear_gauge_strip(gauge, QRectF(QPointF(0, 0), QSizeF(size)));
    // Maps a value to a strip row from the bottom up; y_of(50) is a third of the way up, y_of(125)
    // five sixths.
    auto y_of = [&](double v) { return int(std::lround(strip.bottom() - v / 150.0 * strip.height())); };
    const int cx = int(strip.center().x());

    // Pointer at 0, so the sample points show bare section colours.
    QImage image = gauge.render_image(size);
    EXPECT_EQ(QColor(image.pixel(cx, y_of(50))), to_qcolor(0xC0C0C0));
    EXPECT_EQ(QColor(image.pixel(cx, y_of(125))), to_qcolor(0x3778FF));

    gauge.setPointerStyle(3);  // colour bar up to the position
    // With the bar style, the row of 50 lies below the position 110 and takes the pointer colour;
    // the row of 140 lies above it and keeps its section colour.
    gauge.setPosition(110);
    image = gauge.render_image(size);
    EXPECT_EQ(QColor(image.pixel(cx, y_of(50))), to_qcolor(0xC6));
    EXPECT_EQ(QColor(image.pixel(cx, y_of(140))), to_qcolor(0x3778FF));

    gauge.setSectionColor1(0xFFFFFF);  // the greyed look of a gauge without a sensor
    gauge.setSectionCount(1);
    // With one section the whole strip takes the first section colour, so the row of 125 is now
    // white.
    gauge.setPosition(0);
    image = gauge.render_image(size);
    EXPECT_EQ(QColor(image.pixel(cx, y_of(125))), QColor(Qt::white));
}

TEST(GaugePicture, AngularGaugeSectionsStandInTheirArcs)
{
    iAngularGaugeX dial;
    // The arc starts at 230 degrees and sweeps 280 degrees over the 0..2000 scale.
    dial.setArcStartDegrees(230);
    dial.setArcRangeDegrees(280);
    dial.setPositionMax(2000);
    dial.setPosition(0);
    dial.setSectionCount(3);
    dial.setSectionColor1(0xFF00);
    dial.setSectionColor2(0xFFFF);
    dial.setSectionColor3(0xFF);
    dial.setSectionEnd1(1000);
    dial.setSectionEnd2(1500);
    dial.setPointerColor(0);
    const QSize size(240, 240);
    const QImage image = dial.render_image(size);
    // Centre of the 240-pixel image.
    const QPointF c(120, 120);
    struct band {
        std::uint32_t colour;
        double from, to;
    };
    // Each band gives a colour and the span of values it should cover.
    for (const band& b : {band{0xFF00, 0, 1000}, band{0xFFFF, 1000, 1500}, band{0xFF, 1500, 2000}}) {
        int hits = 0, outside = 0;
        const QRgb want = to_qcolor(b.colour).rgb();
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                if (image.pixel(x, y) != want)
                    continue;
                ++hits;
                // Angle of the pixel centre in degrees, counter-clockwise from the right, with y
                // flipped to point up.
                double angle = std::atan2(-(y + 0.5 - c.y()), x + 0.5 - c.x()) * 180 / std::numbers::pi;
                // A pixel straight above the centre has angle 90, so along = 140 and value = 140 /
                // 280 * 2000 = 1000, the border between the first two sections.
                double along = std::fmod(230 - angle + 720, 360);  // degrees clockwise from the arc start
                const double value = along / 280 * 2000;
                // 60 units of slack, about 8.4 degrees, let edge pixels near a border count as
                // inside.
                if (value < b.from - 60 || value > b.to + 60)
                    ++outside;
            }
        // Each colour must show at least 100 times and only within its own arc.
        EXPECT_GT(hits, 100) << std::hex << b.colour;
        EXPECT_EQ(outside, 0) << std::hex << b.colour;
    }

    // The live window's speed dial: the first section reaches the end, the
    // others are left empty.
    dial.setSectionEnd1(2000);
    dial.setSectionEnd2(1800);
    const QImage speed = dial.render_image(size);
    EXPECT_GT(count_colour(speed, to_qcolor(0xFF00)), 100);
    EXPECT_EQ(count_colour(speed, to_qcolor(0xFF)), 0);
}

// An instrument that covers all its pixels spares the frame beneath a
// repaint; the moment its look lets the frame show through, the frame is
// painted beneath it again, before any repaint of its own.
TEST(GaugePicture, FrameBeneathShowsThroughAsSoonAsTheLookTurnsTransparent)
{
    QWidget frame;
    frame.resize(200, 200);
    frame.setAutoFillBackground(true);
    QPalette palette = frame.palette();
    palette.setColor(QPalette::Window, QColor(0, 128, 0));
    frame.setPalette(palette);
    // The gauge and LED are children of frame and are deleted with it.
    auto* gauge = new iLinearGaugeX(&frame);
    gauge->setGeometry(20, 20, 60, 160);
    gauge->setBackGroundColor(bgr(255, 255, 255));
    auto* led = new iLedRoundX(&frame);
    led->setGeometry(120, 20, 20, 20);
    frame.show();
    // Lets the children be laid out and painted before the first grab.
    QApplication::processEvents();
    // With an opaque white background the gauge declares it paints every pixel.
    EXPECT_TRUE(gauge->testAttribute(Qt::WA_OpaquePaintEvent));
    // Pixel (21, 21) lies just inside the gauge, whose corner is at (20, 20).
    EXPECT_EQ(QColor(frame.grab().toImage().pixel(21, 21)), QColor(Qt::white));

    gauge->setBackGroundTransparent(true);
    // The flag must clear in the setter itself, so the frame's green already shows in the next
    // grab.
    EXPECT_FALSE(gauge->testAttribute(Qt::WA_OpaquePaintEvent)) << "before any repaint";
    EXPECT_EQ(QColor(frame.grab().toImage().pixel(21, 21)), QColor(0, 128, 0));
    gauge->setBackGroundTransparent(false);
    EXPECT_TRUE(gauge->testAttribute(Qt::WA_OpaquePaintEvent));

    // A round LED without a background colour leaves its corners to the frame.
    EXPECT_FALSE(led->testAttribute(Qt::WA_OpaquePaintEvent));
    // (120, 20) is the LED's top-left corner, outside a round face.
    EXPECT_EQ(QColor(frame.grab().toImage().pixel(120, 20)), QColor(0, 128, 0));
    // A background colour makes the LED opaque and fills its corners with that colour.
    led->setBackGroundColor(bgr(0, 0, 255));
    EXPECT_TRUE(led->testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_EQ(QColor(frame.grab().toImage().pixel(120, 20)), QColor(0, 0, 255));
}

TEST(GaugePicture, LedsShowTheirColours)
{
    iLedRectangleX key;
    key.setActiveColor(0x4080FF);
    key.setActive(false);
    // Inactive, yet its centre must show the active colour exactly.
    QImage image = key.render_image(QSize(14, 14));
    EXPECT_EQ(QColor(image.pixel(7, 7)), to_qcolor(0x4080FF)) << "the colour key shows its colour switched off";

    iLedRoundX relay;
    relay.setActiveColor(0xFF);
    relay.setInactiveColor(0x40);
    relay.setActive(false);
    // Inactive round LED: the centre pixel must be the inactive colour exactly.
    image = relay.render_image(QSize(20, 20));
    EXPECT_EQ(QColor(image.pixel(10, 10)), to_qcolor(0x40));
    relay.setActive(true);
    image = relay.render_image(QSize(20, 20));
    // The lit colour is checked loosely by channel bounds, not matched exactly.
    const QColor lit(image.pixel(10, 10));
    EXPECT_GT(lit.red(), 200);
    EXPECT_LT(lit.green(), 120);
}

TEST(GaugePicture, DisplaysPaintTheirSegmentsAndText)
{
    iSevenSegmentAnalogX digits;
    digits.setSegmentColor(0xFF);
    digits.setSegmentOffColor(0x55);
    // 1888 lights most segments, while the 1 leaves several unlit.
    digits.setValue(1888);
    QImage image = digits.render_image(QSize(150, 50));
    EXPECT_GT(count_colour(image, to_qcolor(0xFF)), 200);
    EXPECT_GT(count_colour(image, to_qcolor(0x55)), 20) << "unlit segments show the off colour";
    // With lit and off colours equal, no pixel of the former lit colour may remain.
    digits.setSegmentColor(0x55);  // a slot without a unit: dark digits
    image = digits.render_image(QSize(150, 50));
    EXPECT_EQ(count_colour(image, to_qcolor(0xFF)), 0);

    iAnalogDisplayX mv;
    mv.setFontColor(0x00FF00);
    mv.setUnitsText("mV");
    mv.setValue(123.45);
    image = mv.render_image(QSize(120, 30));
    // Counts pixels with a strong green part, since anti-aliased text rarely hits the exact
    // colour.
    int green = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            green += QColor(image.pixel(x, y)).green() > 150 ? 1 : 0;
    EXPECT_GT(green, 20);
}

TEST(PlotPicture, SecondAxisChannelUsesItsOwnScale)
{
    iPlotX plot;
    plot.AddChannel();
    // Channel 0 draws bars on the first y axis, 0..6650.
    plot.Channel(0)->setBarEnabled(true);
    plot.Channel(0)->setColor(0xFF0000);
    plot.XAxis(0)->setMin(0);
    plot.XAxis(0)->setSpan(7);
    plot.YAxis(0)->setMin(0);
    plot.YAxis(0)->setSpan(6650);
    plot.YAxis(0)->setDesiredIncrement(500);
    // The second channel gets a new y axis, tied to it by name.
    plot.AddChannel();
    plot.AddYAxis();
    plot.YAxis(1)->setName("diffspeed");
    // Min -60 with span 80 gives the axis -60..20.
    plot.YAxis(1)->setMin(-60);
    plot.YAxis(1)->setSpan(80);
    plot.Channel(1)->setBarEnabled(true);
    plot.Channel(1)->setColor(0xC000C0);
    plot.Channel(1)->setYAxisName("diffspeed");
    plot.BeginUpdate();
    for (int k = 0; k < 6; ++k) {
        // Points at x 1..6; setBarWidth(k, ...) addresses the k-th point just added.
        plot.Channel(0)->AddXY(k + 1, 3000);
        plot.Channel(0)->setBarWidth(k, 0.5);
        plot.Channel(1)->AddXY(k + 1, 15);
        plot.Channel(1)->setBarWidth(k, 0.5);
    }
    plot.EndUpdate();
    const QImage image = plot.render_image(QSize(500, 300));
    const int blue = count_colour(image, to_qcolor(0xFF0000));
    const int purple = count_colour(image, to_qcolor(0xC000C0));
    // Channel 0's bars at 3000 of 6650 take about 45% of the plot height.
    EXPECT_GT(blue, 1000);
    // 15 on -60..20 is a fifth of the height; on the 0..6650 axis it would be a sliver.
    EXPECT_GT(purple, blue / 4);
}

TEST(InstrumentPictures, AbsurdSettingsAndSizesNeverBreakThePainting)
{
    // NaN, huge and tiny magnitudes, both zeros, values near the double limits and ordinary ones;
    // every pair (a, b) is tried, 100 in all.
    const double nasty[] = {std::nan(""), 1e300, -1e300, 0, -0.0, 1e-300, 45000, -5, 1.7e308, -1.7e308};
    // Sizes from a single pixel through thin strips to ordinary sizes.
    const QSize sizes[] = {QSize(1, 1), QSize(3, 200), QSize(300, 2), QSize(120, 80), QSize(900, 500)};
    for (double a : nasty)
        for (double b : nasty) {
            iStripChartX chart;
            chart.AddChannel("a", 0xFF, 3, 2);
            chart.AddChannel("b", 0xFF00, 1, 1);
            chart.setTitleText("t");
            for (int r = 0; r < 50; ++r) {
                // Every seventh row takes a as its x and every fifth value is b, so the bad
                // numbers sit inside the data, not only in the settings.
                chart.AddRow(r % 7 == 0 ? a : 45000 + r * second);
                chart.SetChannelValue(r % 2, -1, r % 5 == 0 ? b : r);
            }
            // The x range is given as (a, b) and the y range as (b, a), so reversed and empty
            // ranges both occur.
            chart.SetXAxisRange(a, b);
            chart.SetYAxisRange(b, a);
            chart.setXAxisTickMajorCount(int(b));
            // The comparison is false whenever a or b is NaN.
            chart.setViewMode(a > b);
            iLinearGaugeX gauge;
            gauge.setPositionMin(a);
            gauge.setPositionMax(b);
            gauge.setPosition(a);
            gauge.setSectionEnd1(b);
            gauge.setSectionCount(5);
            iAngularGaugeX dial;
            dial.setPositionMax(a);
            dial.setPosition(b);
            iPlotX plot;
            plot.AddChannel();
            plot.Channel(0)->AddXY(a, b);
            plot.Channel(0)->setBarEnabled(true);
            plot.Channel(0)->setBarWidth(0, b);
            plot.YAxis(0)->setSpan(a);
            plot.YAxis(0)->setMin(b);
            plot.XAxis(0)->setMin(b);
            iSevenSegmentAnalogX digits;
            digits.setValue(a);
            iAnalogDisplayX display;
            display.setValue(b);
            // Each of the six instruments renders at each of the five sizes: 3000 images over all
            // pairs, none of which may be null.
            for (QSize size : sizes) {
                EXPECT_FALSE(chart.render_image(size).isNull());
                EXPECT_FALSE(gauge.render_image(size).isNull());
                EXPECT_FALSE(dial.render_image(size).isNull());
                EXPECT_FALSE(plot.render_image(size).isNull());
                EXPECT_FALSE(digits.render_image(size).isNull());
                EXPECT_FALSE(display.render_image(size).isNull());
            }
        }
}

namespace {

// A paint device that keeps each text drawn on it with its box, so a test can
// see which labels a painter placed and where.
class text_recorder : public QPaintDevice {
public:
    // One recorded text with its box in device coordinates.
    struct drawn {
        QString text;
        QRectF box;
    };
    // Filled by the engine in drawing order and read after the painter has ended.
    std::vector<drawn> texts;

    // The engine is a member holding a pointer back to this device.
    explicit text_recorder(QSize size) : size_(size), engine_(this) {}
    // paintEngine() is const but must hand out a non-const engine, which the mutable member
    // allows.
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    // Reports the given size, 96 DPI on every axis and a pixel ratio of 1, so fonts and layout
    // resolve as on a plain screen.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 1;
        }
    }

private:
    class engine : public QPaintEngine {
    public:
        // Claiming every feature leaves QPainter no reason to emulate anything, so text reaches
        // drawTextItem.
        explicit engine(text_recorder* owner) : QPaintEngine(AllFeatures), owner_(owner) {}
        // Begin, end, state changes, shapes and pixmaps all do nothing; only text is kept.
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawLines(const QLineF*, int) override {}
        void drawRects(const QRectF*, int) override {}
        void drawPoints(const QPointF*, int) override {}
        void drawEllipse(const QRectF&) override {}
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            const QFontMetricsF fm(item.font());
            // Maps the baseline origin through the painter's transform, so a scaled painter
            // records device positions.
            const QPointF at = painter()->transform().map(p);
            // The box starts one ascent above the baseline and is as wide as the text item and one
            // font height tall.
            owner_->texts.push_back({item.text(), QRectF(at.x(), at.y() - fm.ascent(), item.width(), fm.height())});
        }
        Type type() const override { return User; }

    private:
        text_recorder* owner_;
    };
    QSize size_;
    mutable engine engine_;
};

}  // namespace

TEST(PlotPicture, AxisLabelsNeverOverlapAndLegendTitlesShowWhole)
{
    plot_model plot;
    plot.AddChannel();
    plot.Channel(0)->setTitleText("Signal absolut");
    plot.AddChannel();
    plot.Channel(1)->setTitleText("Signal difference");
    plot.setLegendVisible(true);
    plot.XAxis(0)->setMin(0);
    plot.XAxis(0)->setSpan(100);
    // 101 ticks over a few hundred pixels force the painter to leave labels out.
    plot.XAxis(0)->setDesiredIncrement(1);  // 101 ticks on a few hundred pixels
    plot.YAxis(0)->setMin(-10);
    plot.YAxis(0)->setSpan(25);
    plot.YAxis(0)->setDesiredIncrement(1);  // 26 ticks on a short axis
    // A device 400 by 150 pixels.
    text_recorder device(QSize(400, 150));
    {
        QPainter p(&device);
        // The painter ends when this block closes, before the texts are read.
        paint_plot(p, QRectF(0, 0, 400, 150), plot);
    }
    std::vector<QRectF> labels;
    QStringList texts;
    for (const auto& t : device.texts) {
        texts << t.text;
        bool number = false;
        // Texts that parse as numbers are taken to be axis labels.
        t.text.toDouble(&number);
        if (number)
            labels.push_back(t.box);
    }
    // More than four labels, so the overlap check covers real crowding.
    ASSERT_GT(labels.size(), 4u);
    // Every pair of number labels is checked for overlap.
    for (std::size_t a = 0; a < labels.size(); ++a)
        for (std::size_t b = a + 1; b < labels.size(); ++b)
            EXPECT_FALSE(labels[a].intersects(labels[b])) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("Signal difference")) << texts.join('|').toStdString();
}

namespace {

// The texts a chart paints, each with its box, at `scale` device pixels per
// logical pixel (a printer page is painted scaled up).
std::vector<text_recorder::drawn> chart_texts(const strip_chart_model& chart, QSize size, double scale = 1.0,
                                              bool with_cursor = true)
{
    // Device size in device pixels, scale times the logical size.
    text_recorder device(QSize(int(size.width() * scale), int(size.height() * scale)));
    {
        QPainter p(&device);
        // Painting happens in logical units; the painter's transform scales them to the device.
        p.scale(scale, scale);
        paint_strip_chart(p, QRectF(QPointF(0, 0), QSizeF(size)), chart, with_cursor);
    }
    return device.texts;
}

}  // namespace

TEST(StripChartPicture, LegendSaysHowManyTitlesDidNotFit)
{
    struct legend_case {
        int channels;
        int hidden_every;  // every n-th channel hidden, 0 none
        int height;
        bool more_expected;
    };
    const legend_case cases[] = {
        {80, 0, 360, true},    // the sensor viewers' 80 channels
        {80, 2, 360, true},    // hidden channels are not counted
        {5, 0, 360, false},    // all fit
        {144, 0, 1000, true},  // a tall chart still cannot hold 144
    };
    for (const legend_case& c : cases) {
        // A bare model, with no widget.
        strip_chart_model chart;
        for (int ch = 0; ch < c.channels; ++ch)
            chart.AddChannel(QString("Sensor %1").arg(ch + 1), 0xFF);
        int visible = c.channels;
        // Hides channels 0, n, 2n, ...; with 80 channels and n = 2, 40 stay visible.
        if (c.hidden_every > 0)
            for (int ch = 0; ch < c.channels; ch += c.hidden_every) {
                chart.show_channel(ch, false);
                --visible;
            }
        const QSize size(640, c.height);
        const strip_chart_layout lay = layout_strip_chart(chart, QRectF(QPointF(0, 0), QSizeF(size)));
        int titles = 0, more = 0;
        for (const auto& t : chart_texts(chart, size)) {
            // Only texts whose box centre lies inside the legend rectangle count.
            if (!lay.legend.contains(t.box.center()))
                continue;
            if (t.text.startsWith("Sensor ")) {
                ++titles;
            } else if (t.text.startsWith('+') && t.text.endsWith(" more")) {
                // Strips the leading '+' and the trailing " more": "+75 more" has 8 characters and
                // mid(1, 2) gives "75".
                more = t.text.mid(1, t.text.size() - 6).toInt();
                // The count line must end within a pixel of the legend's bottom.
                EXPECT_LE(t.box.bottom(), lay.legend.bottom() + 1) << "the count fits in the legend";
            }
        }
        EXPECT_EQ(more > 0, c.more_expected) << c.channels << " channels";
        // Shown titles plus the counted rest must equal the visible channels, so hidden channels
        // are neither shown nor counted.
        EXPECT_EQ(titles + more, visible) << c.channels << " channels, " << titles << " titles, +" << more;
    }
}

TEST(StripChartPicture, MonthDayTimeLabelsOnScreenOnPaperAndAtTheCursor)
{
    // Eleven days from 12/12 22:04:39, labelled as the sensor viewers and the
    // live windows label their charts.
    strip_chart_model chart;
    chart.setXAxisDateTimeFormatString("m/d hh:nn:ss");
    chart.setLegendVisible(false);
    chart.AddChannel("a", 0xFF);
    // to_serial gives day units, so h / 24.0 steps one hour per row.
    const double start = to_serial(QDate(1926, 12, 12), QTime(22, 4, 39));
    // 265 rows, one per hour over eleven days.
    for (int h = 0; h <= 11 * 24; ++h) {
        chart.AddRow(start + h / 24.0);
        chart.SetChannelValue(0, -1, h % 50);
    }
    chart.setViewMode(true);
    // Month and day of one or two digits, then a two-digit time.
    const QRegularExpression month_day_time("^\\d{1,2}/\\d{1,2} \\d\\d:\\d\\d:\\d\\d$");
    struct surface {
        const char* name;
        QSize size;
        double scale;
    };
    const surface surfaces[] = {
        {"screen", {640, 360}, 1.0}, {"small screen", {360, 200}, 1.0}, {"paper", {1000, 700}, 600.0 / 96.0}};
    for (const surface& s : surfaces) {
        // The area in device pixels, where the recorded boxes live.
        const QRectF area(QPointF(0, 0), QSizeF(s.size) * s.scale);
        std::vector<QRectF> labels;
        QStringList texts;
        // The cursor is left out, so its label cannot be mistaken for an axis label.
        for (const auto& t : chart_texts(chart, s.size, s.scale, false)) {
            texts << t.text;
            if (month_day_time.match(t.text).hasMatch())
                labels.push_back(t.box);
        }
        // At least two axis labels on each surface, the first row's among them.
        EXPECT_GE(labels.size(), 2u) << s.name << ": " << texts.join('|').toStdString();
        EXPECT_TRUE(texts.contains("12/12 22:04:39")) << s.name << ": the first label";
        for (std::size_t a = 0; a < labels.size(); ++a) {
            // Each label must lie within the device area and overlap no other.
            EXPECT_TRUE(area.contains(labels[a])) << s.name << ": " << texts.join('|').toStdString();
            for (std::size_t b = a + 1; b < labels.size(); ++b)
                EXPECT_FALSE(labels[a].intersects(labels[b])) << s.name << ": " << texts.join('|').toStdString();
        }
    }

    // The cursor's label shows the day too, on a row late in the log.
    chart.setCursorIndex(24 * 10 + 2);  // 12/23 00:04:39
    QStringList cursor_texts;
    for (const auto& t : chart_texts(chart, {640, 360}))
        cursor_texts << t.text;
    EXPECT_TRUE(cursor_texts.contains("12/23 00:04:39")) << cursor_texts.join('|').toStdString();
}

TEST(StripChartUser, TabReachesTheChartAndTheArrowKeysWorkAtOnce)
{
    QWidget window;
    auto* before = new QPushButton("before", &window);
    before->setGeometry(0, 0, 80, 30);
    auto* chart = new iStripChartX(&window);
    chart->setGeometry(0, 40, 600, 300);
    auto* after = new QPushButton("after", &window);
    after->setGeometry(0, 350, 80, 30);
    fill_alternating(*chart, 60);
    window.show();
    // Activated so that focus and key events reach the window.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Focus starts on the button that comes before the chart in tab order.
    before->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(before->hasFocus());

    // One Tab must move focus to the chart.
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(chart->hasFocus());
    QSignalSpy moved(chart, &iStripChartX::CursorMoved);
    // Keys go to whichever widget has focus; the first Right moves the cursor from row 0 to row 1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(chart->CursorIndex(), 1);
    EXPECT_EQ(moved.count(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus()) << "Tab leaves the chart again";
    // Backtab from the following button returns to the chart.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_TRUE(chart->hasFocus());
}

TEST(StripChartPicture, MonthDayLabelsOfAWholeYearNeverOverlapAtAnyWidth)
{
    // The first label is one of the narrowest ("1/1 00:00:00"), later ones
    // are up to two digits wider: the spacing must allow for the widest.
    strip_chart_model chart;
    chart.setXAxisDateTimeFormatString("m/d hh:nn:ss");
    chart.setLegendVisible(false);
    // Nearly a whole year in view, with no rows at all.
    chart.SetXAxisRange(to_serial(QDate(1926, 1, 1)), to_serial(QDate(1926, 12, 31), QTime(23, 0)));
    // Twelve major ticks across the year.
    chart.setXAxisTickMajorCount(12);
    const QRegularExpression month_day_time("^\\d{1,2}/\\d{1,2} \\d\\d:\\d\\d:\\d\\d$");
    // Widths from 160 to 1399 in steps of 3, 414 in all.
    for (int width = 160; width <= 1400; width += 3) {
        std::vector<text_recorder::drawn> labels;
        for (const auto& t : chart_texts(chart, {width, 200}))
            if (month_day_time.match(t.text).hasMatch())
                labels.push_back(t);
        ASSERT_FALSE(labels.empty()) << width;
        for (std::size_t a = 0; a < labels.size(); ++a) {
            // Each label must start at or after 0 and end at or before the width.
            EXPECT_GE(labels[a].box.left(), 0) << width << " " << labels[a].text.toStdString();
            EXPECT_LE(labels[a].box.right(), width) << width << " " << labels[a].text.toStdString();
            for (std::size_t b = a + 1; b < labels.size(); ++b)
                ASSERT_FALSE(labels[a].box.intersects(labels[b].box))
                    << width << " px: " << labels[a].text.toStdString() << " and " << labels[b].text.toStdString();
        }
    }
}
