#pragma once
// The time strip chart widget: the chart model plus its picture, a data
// cursor the user drags with the mouse or moves with the arrow keys,
// printing and JPEG pictures.
//
// User actions: click or drag in the chart moves the data cursor (CursorMoved);
// the chart takes the keyboard focus by a click or by Tab, and shows it;
// Left/Right move it by one row, PageUp/PageDown by a tenth of the rows in
// view, Home/End to the first/last row; a double-click raises ModeToggle
// (the windows invert ViewMode: False shows the axis range, True every row);
// the mouse wheel scrolls the x range, Ctrl+wheel zooms it.
#include "instruments/instrument_widget.h"
#include "instruments/strip_chart_model.h"

#include <QStringList>

namespace lumetrix {

class iStripChartX : public instrument_widget, public strip_chart_model {
    Q_OBJECT
public:
    explicit iStripChartX(QWidget* parent = nullptr);
    ~iStripChartX() override;

    strip_chart_model& model() { return *this; }
    const strip_chart_model& model() const { return *this; }

    // printing; margins in inches, orientation 0 portrait, 1 landscape
    void setPrinterCommentLinesFont(const QString& name, double size_points, bool bold);
    void AddPrinterCommentLine(const QString& text);
    void ClearPrinterCommentLines();
    QStringList PrinterCommentLines() const { return comment_lines_; }
    double PrinterMarginLeft() const { return margins_[0]; }
    void setPrinterMarginLeft(double v);
    double PrinterMarginTop() const { return margins_[1]; }
    void setPrinterMarginTop(double v);
    double PrinterMarginRight() const { return margins_[2]; }
    void setPrinterMarginRight(double v);
    double PrinterMarginBottom() const { return margins_[3]; }
    void setPrinterMarginBottom(double v);
    int PrinterOrientation() const { return orientation_; }
    void setPrinterOrientation(int v);
    // True: PrintChart asks for the printer first.
    bool PrintShowDialog() const { return show_dialog_; }
    void setPrintShowDialog(bool v) { show_dialog_ = v; }
    // A PDF file to print into instead of a printer ("" = the printer).
    QString PrintToFile() const { return print_file_; }
    void setPrintToFile(const QString& path) { print_file_ = path; }
    // Tests of the windows: every chart prints into this PDF, with no dialog.
    static void set_print_file_override(const QString& path);
    // Prints the chart as drawn, with the comment lines above it; false when
    // no printer could be opened or the dialog was cancelled.
    bool PrintChart();
    // How the last PrintChart went: cancelled in the printer dialog (nothing
    // to report to the user), and the file or printer it printed or tried to
    // print to ("" when it never got as far as choosing one).
    bool LastPrintCancelled() const { return last_print_cancelled_; }
    const QString& LastPrintTarget() const { return last_print_target_; }
    // Writes the chart as drawn (quality 0..100); false when the file
    // could not be written.
    bool SaveImageToJPEG(const QString& file_name, int quality = 100, bool progressive = false);

    QSize sizeHint() const override { return QSize(640, 360); }

signals:
    void CursorMoved();
    void ModeToggle();

protected:
    void paint_on(QPainter& painter, const QRectF& area) const override;
    bool opaque_picture() const override { return true; }
    void paint_screen() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void move_cursor_to_pixel(double px);
    void move_cursor_to_row(int row);
    void paint_page(QPainter& painter, const QRectF& page) const;

    // The chart without its cursor, kept while nothing but the cursor
    // changes, so dragging the cursor over a big log stays smooth.
    QImage picture_;
    std::uint64_t picture_version_ = ~std::uint64_t(0);
    bool dragging_ = false;
    QStringList comment_lines_;
    QString comment_font_name_ = "Arial";
    double comment_font_points_ = 10;
    bool comment_font_bold_ = false;
    double margins_[4] = {0.5, 0.5, 0.5, 0.5};
    int orientation_ = 1;
    bool show_dialog_ = false;
    QString print_file_;
    bool last_print_cancelled_ = false;
    QString last_print_target_;
};

}  // namespace lumetrix
