/*
 * A strip-chart widget over the strip-chart painters. It paints the screen from a cached image,
 * moves a cursor by mouse and keys, scrolls and zooms the x range with the wheel, and prints or
 * saves a picture. Model changes only schedule a repaint, spaced at least 100 ms apart.
 * paint_screen rebuilds the cached image only when the size, the pixel ratio or change_count
 * differ from the last build, and it draws the cursor and focus frame over the image on every
 * paint. Printing puts comment lines above the chart and scales the page so that 96 logical pixels
 * make one inch.
 */
#include "instruments/iStripChartX.h"

#include "instruments/instrument_painters.h"
#include "platform/colour.h"
#include "platform/debug_trace.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace lumetrix {

namespace {
// A single path shared by every chart in the process. When it is not empty, PrintChart writes a
// PDF there instead of using print_file_ or a dialog.
QString& print_file_override()
{
    static QString path;
    return path;
}
// A data-driven repaint at most this often: a log load that yields to the
// event loop thousands of times must not repaint thousands of times.
constexpr int data_repaint_interval_ms = 100;
}  // namespace

iStripChartX::iStripChartX(QWidget* parent) : instrument_widget(parent)
{
    // Model changes schedule a repaint instead of painting at once, and the interval set next
    // spaces those repaints out.
    changed = [this] { schedule_repaint(); };
    set_min_repaint_interval(data_repaint_interval_ms);
    // Reached by Tab as well as by a click, so the arrow keys work at once.
    setFocusPolicy(Qt::StrongFocus);
    // paint_screen covers the whole widget with its full-size image, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

iStripChartX::~iStripChartX()
{
    // The callback is cleared first, so a change during destruction no longer schedules a repaint
    // on this widget.
    changed = nullptr;
}

void iStripChartX::paint_on(QPainter& painter, const QRectF& area) const
{
    // paint_strip_chart is called here with its default last argument, while paint_screen passes
    // false for its cached image and draws the cursor separately.
    paint_strip_chart(painter, area, *this);
}

void iStripChartX::paint_screen()
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    // A widget with zero size has no pixels, and nothing is painted.
    if (pixels.isEmpty())
        return;
    if (picture_.size() != pixels || picture_.devicePixelRatio() != ratio || picture_version_ != change_count()) {
        // The buffer is reallocated only when the pixel size changes; a new pixel ratio or new
        // data alone reuse it.
        if (picture_.size() != pixels)
            picture_ = QImage(pixels, QImage::Format_RGB32);
        picture_.setDevicePixelRatio(ratio);
        QPainter painter(&picture_);
        // The device pixel ratio is set on the image, so the chart is painted in logical
        // coordinates.
        paint_strip_chart(painter, QRectF(rect()), *this, false);
        picture_version_ = change_count();
    }
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), picture_);
    // The cursor is drawn over the cached image on every paint, outside the image rebuild.
    paint_strip_chart_cursor(painter, QRectF(rect()), *this);
    // The arrow keys move the cursor while the chart has the focus: show it.
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(1, 1, -1, -1);
        option.backgroundColor = to_qcolor(BackGroundColor());
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void iStripChartX::focusInEvent(QFocusEvent* event)
{
    instrument_widget::focusInEvent(event);
    // A repaint draws or removes the focus frame.
    update();
}

void iStripChartX::focusOutEvent(QFocusEvent* event)
{
    instrument_widget::focusOutEvent(event);
    update();
}

// ---- user actions ----

void iStripChartX::move_cursor_to_row(int row)
{
    // An empty chart has no row to move to.
    if (RowCount() == 0)
        return;
    // Targets past either end are clamped. Left at row 0 gives -1, clamped to 0, which equals the
    // cursor, so nothing changes and no signal is sent.
    row = std::clamp(row, 0, RowCount() - 1);
    if (row == CursorIndex())
        return;
    setCursorIndex(row);
    // Outside view mode the x range scrolls so that the cursor row stays visible.
    if (!ViewMode())
        scroll_into_view(drawn_row_x(row));
    update();
    // CursorMoved is sent only when the row really changed.
    emit CursorMoved();
}

void iStripChartX::move_cursor_to_pixel(double px)
{
    // Clicks are ignored while the chart is empty or not active.
    if (RowCount() == 0 || !ChartActive())
        return;
    const auto lay = layout_strip_chart(*this, QRectF(rect()));
    const auto [xlo, xhi] = drawn_x_range();
    // The pixel becomes a fraction of the plot width, clamped to 0..1. With plot left 50 and width
    // 300, a click at x 200 gives 0.5, the middle of the drawn x range.
    const double f = std::clamp((px - lay.plot.left()) / lay.plot.width(), 0.0, 1.0);
    const int row = nearest_row(xlo + f * (xhi - xlo));
    if (row == CursorIndex())
        return;
    setCursorIndex(row);
    update();
    emit CursorMoved();
}

void iStripChartX::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return instrument_widget::mousePressEvent(event);
    // dragging_ lets mouse moves with the button held keep moving the cursor.
    dragging_ = true;
    move_cursor_to_pixel(event->position().x());
}

void iStripChartX::mouseMoveEvent(QMouseEvent* event)
{
    // The cursor follows the mouse only while a left press started here and the left button is
    // still down.
    if (dragging_ && (event->buttons() & Qt::LeftButton))
        move_cursor_to_pixel(event->position().x());
}

void iStripChartX::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        dragging_ = false;
}

void iStripChartX::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double-click emits ModeToggle; its first press has already moved the cursor.
    if (event->button() == Qt::LeftButton)
        emit ModeToggle();
}

void iStripChartX::keyPressEvent(QKeyEvent* event)
{
    // Keys go to the base class while the chart is empty or not active.
    if (RowCount() == 0 || !ChartActive())
        return instrument_widget::keyPressEvent(event);
    const auto [xlo, xhi] = drawn_x_range();
    // A page is a tenth of the rows in view, at least 1. With 500 rows in view, PageUp moves the
    // cursor 50 rows back.
    const int in_view = std::max(1, RowAtX(xhi) - RowAtX(xlo));
    const int page = std::max(1, in_view / 10);
    switch (event->key()) {
    case Qt::Key_Left: move_cursor_to_row(CursorIndex() - 1); break;
    case Qt::Key_Right: move_cursor_to_row(CursorIndex() + 1); break;
    case Qt::Key_PageUp: move_cursor_to_row(CursorIndex() - page); break;
    case Qt::Key_PageDown: move_cursor_to_row(CursorIndex() + page); break;
    case Qt::Key_Home: move_cursor_to_row(0); break;
    case Qt::Key_End: move_cursor_to_row(RowCount() - 1); break;
    default: return instrument_widget::keyPressEvent(event);
    }
    // Only the keys handled above are accepted; all others go to the base class.
    event->accept();
}

void iStripChartX::wheelEvent(QWheelEvent* event)
{
    // One wheel notch is 120 units, so a delta of +240 gives 2 notches.
    const double notches = event->angleDelta().y() / 120.0;
    // The wheel does nothing in view mode.
    if (notches == 0 || ViewMode())
        return;
    const double lo = XAxisMin(), hi = XAxisMax(), width = hi - lo;
    // This also returns on a NaN width.
    if (!(width > 0))
        return;
    // With Ctrl the x under the mouse stays in place. For the range 0..100 with the mouse at
    // fraction 0.25, at = 25. One notch forward scales the width by 0.8 to 80, giving 5..85, where
    // 25 is still at 0.25. The new width is clamped to the limits shown.
    if (event->modifiers() & Qt::ControlModifier) {
        const auto lay = layout_strip_chart(*this, QRectF(rect()));
        const double f = std::clamp((event->position().x() - lay.plot.left()) / lay.plot.width(), 0.0, 1.0);
        const double at = lo + f * width;
        const double scale = std::pow(1.25, -notches);
        const double new_width = std::clamp(width * scale, 1.0 / 86400.0, 3660.0);
        SetXAxisRange(at - f * new_width, at + (1 - f) * new_width);
    } else {
        // Without Ctrl each notch shifts the range by a tenth of its width; a forward notch moves
        // it toward lower x.
        const double shift = -notches * width / 10;
        SetXAxisRange(lo + shift, hi + shift);
    }
    update();
    event->accept();
}

// ---- printing and pictures ----

void iStripChartX::setPrinterCommentLinesFont(const QString& name, double size_points, bool bold)
{
    comment_font_name_ = name;
    // Sizes that are not finite give 10 points; all others are clamped to 4..72.
    comment_font_points_ = std::isfinite(size_points) ? std::clamp(size_points, 4.0, 72.0) : 10.0;
    comment_font_bold_ = bold;
}

void iStripChartX::AddPrinterCommentLine(const QString& text)
{
    comment_lines_.append(text);
}
void iStripChartX::ClearPrinterCommentLines()
{
    comment_lines_.clear();
}

namespace {
// Margins are in inches, as PrintChart passes them to setPageMargins. Values that are not finite
// give 0.5; all others are clamped to 0..4.
double sane_margin(double v)
{
    return std::isfinite(v) ? std::clamp(v, 0.0, 4.0) : 0.5;
}
}  // namespace

void iStripChartX::setPrinterMarginLeft(double v)
{
    // margins_ holds left, top, right and bottom in the order QMarginsF takes them.
    margins_[0] = sane_margin(v);
}
void iStripChartX::setPrinterMarginTop(double v)
{
    margins_[1] = sane_margin(v);
}
void iStripChartX::setPrinterMarginRight(double v)
{
    margins_[2] = sane_margin(v);
}
void iStripChartX::setPrinterMarginBottom(double v)
{
    margins_[3] = sane_margin(v);
}
void iStripChartX::setPrinterOrientation(int v)
{
    // 0 means portrait, and any other value means landscape.
    orientation_ = v == 0 ? 0 : 1;
}

void iStripChartX::set_print_file_override(const QString& path)
{
    print_file_override() = path;
}

void iStripChartX::paint_page(QPainter& painter, const QRectF& page) const
{
    QRectF rest = page;
    if (!comment_lines_.isEmpty()) {
        QFont font(comment_font_name_);
        // Logical pixels are 1/96 inch on the page.
        font.setPixelSize(std::max(1, int(std::lround(comment_font_points_ * 96.0 / 72.0))));
        font.setBold(comment_font_bold_);
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QFontMetricsF fm(font);
        for (const QString& line : comment_lines_) {
            painter.drawText(QRectF(rest.left(), rest.top(), rest.width(), fm.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, line);
            // Each comment line takes one text line, and the chart area shrinks by that much.
            rest.setTop(rest.top() + fm.height());
        }
        // Half a line of space separates the comments from the chart.
        rest.setTop(rest.top() + fm.height() / 2);
    }
    // When less than 50 px remain, the chart takes the last 50 px of the page, even over comment
    // lines.
    if (rest.height() < 50)
        rest.setTop(page.bottom() - 50);
    paint_strip_chart(painter, rest, *this);
}

bool iStripChartX::PrintChart()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(orientation_ == 0 ? QPageLayout::Portrait : QPageLayout::Landscape);
    printer.setPageMargins(QMarginsF(margins_[0], margins_[1], margins_[2], margins_[3]), QPageLayout::Inch);
    // The shared override path wins over this chart's own print_file_.
    const QString file = !print_file_override().isEmpty() ? print_file_override() : print_file_;
    // The cancel flag and target name are reset on every call, so they describe only the latest
    // print.
    last_print_cancelled_ = false;
    last_print_target_ = file;
    // A file name prints a PDF without a dialog. Without one, show_dialog_ decides between asking
    // the user and printing straight to the printer's default.
    if (!file.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
    } else if (show_dialog_) {
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted) {
            last_print_cancelled_ = true;
            return false;
        }
        // The target is the chosen output file, or the printer's name when the dialog chose no
        // file.
        last_print_target_ = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    }
    QPainter painter;
    // A printer that fails to open is traced and reported as false.
    if (!painter.begin(&printer)) {
        debug_trace("strip chart: the printer could not be opened");
        return false;
    }
    // Scaling by resolution/96 gives 96 logical pixels per inch. At 1200 dpi the scale is 12.5,
    // and a 7.5 inch wide paint area of 9000 px becomes 720 logical px.
    const QRectF paper = printer.pageLayout().paintRectPixels(printer.resolution());
    const double scale = printer.resolution() / 96.0;
    painter.scale(scale, scale);
    paint_page(painter, QRectF(0, 0, paper.width() / scale, paper.height() / scale));
    // The result of ending the print job is the result of the call.
    return painter.end();
}

bool iStripChartX::SaveImageToJPEG(const QString& file_name, int quality, bool)
{
    const QImage image = render_image();
    // The quality is clamped to 0..100 before the JPEG is written, and a failed write is traced
    // and reported as false.
    if (!image.save(file_name, "JPG", std::clamp(quality, 0, 100))) {
        debug_trace("strip chart: picture not written to " + file_name);
        return false;
    }
    return true;
}

}  // namespace lumetrix
