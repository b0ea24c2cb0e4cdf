#pragma once
// Widget-free state of the single-value instruments: linear and angular
// gauges, seven-segment and analog (text) displays, LEDs. The widgets paint
// what these hold; colours are &HBBGGRR everywhere.
#include "instruments/batched_model.h"
#include <QString>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace lumetrix {

// A coloured stretch of a gauge scale.
struct scale_band {
    double from = 0, to = 0;
    std::uint32_t colour = 0;
};

// Pointer objects read as Pointers(0).Color().
struct gauge_pointer {
    std::uint32_t colour = 0;
    std::uint32_t Color() const { return colour; }
};

// The label text of a scale value: as many decimals as the step needs.
QString scale_label(double value, double step);

// Scale, sections, ticks and pointer shared by the linear and angular gauges.
class gauge_scale_model : public batched_model {
public:
    gauge_scale_model();
    virtual ~gauge_scale_model();

    double PositionMin() const { return min_; }
    void setPositionMin(double v);
    double PositionMax() const { return max_; }
    void setPositionMax(double v);
    double Position() const { return position_; }
    void setPosition(double v);

    int TickMajorCount() const { return major_; }
    void setTickMajorCount(int n);
    int TickMinorCount() const { return minor_; }
    void setTickMinorCount(int n);

    int SectionCount() const { return section_count_; }
    void setSectionCount(int n);
    // k = 1..4
    double SectionEnd(int k) const;
    void setSectionEnd(int k, double v);
    // k = 1..5
    std::uint32_t SectionColor(int k) const;
    void setSectionColor(int k, std::uint32_t c);
    double SectionEnd1() const { return SectionEnd(1); }
    double SectionEnd2() const { return SectionEnd(2); }
    double SectionEnd3() const { return SectionEnd(3); }
    double SectionEnd4() const { return SectionEnd(4); }
    void setSectionEnd1(double v) { setSectionEnd(1, v); }
    void setSectionEnd2(double v) { setSectionEnd(2, v); }
    void setSectionEnd3(double v) { setSectionEnd(3, v); }
    void setSectionEnd4(double v) { setSectionEnd(4, v); }
    std::uint32_t SectionColor1() const { return SectionColor(1); }
    std::uint32_t SectionColor2() const { return SectionColor(2); }
    std::uint32_t SectionColor3() const { return SectionColor(3); }
    std::uint32_t SectionColor4() const { return SectionColor(4); }
    std::uint32_t SectionColor5() const { return SectionColor(5); }
    void setSectionColor1(std::uint32_t c) { setSectionColor(1, c); }
    void setSectionColor2(std::uint32_t c) { setSectionColor(2, c); }
    void setSectionColor3(std::uint32_t c) { setSectionColor(3, c); }
    void setSectionColor4(std::uint32_t c) { setSectionColor(4, c); }
    void setSectionColor5(std::uint32_t c) { setSectionColor(5, c); }

    std::uint32_t TickMajorColor() const { return tick_major_colour_; }
    void setTickMajorColor(std::uint32_t c) { change_colour(tick_major_colour_, c); }
    std::uint32_t TickMinorColor() const { return tick_minor_colour_; }
    void setTickMinorColor(std::uint32_t c) { change_colour(tick_minor_colour_, c); }
    std::uint32_t TickLabelColor() const { return tick_label_colour_; }
    void setTickLabelColor(std::uint32_t c) { change_colour(tick_label_colour_, c); }

    std::uint32_t PointerColor() const { return pointer_colour_; }
    void setPointerColor(std::uint32_t c) { change_colour(pointer_colour_, c); }
    int PointerStyle() const { return pointer_style_; }  // 0 plain, 3 colour bar
    void setPointerStyle(int s) { change(pointer_style_, s); }
    gauge_pointer Pointers(int index) const;

    // The highest position reached, shown by a second pointer.
    bool ShowMaxPointer() const { return show_max_; }
    void setShowMaxPointer(bool v) { change(show_max_, v); }
    std::uint32_t MaxPointerColor() const { return max_pointer_colour_; }
    void setMaxPointerColor(std::uint32_t c) { change_colour(max_pointer_colour_, c); }
    bool MinMaxUserCanMove() const { return user_can_move_; }
    void setMinMaxUserCanMove(bool v) { user_can_move_ = v; }
    double CurrentMax() const { return current_max_; }
    void setCurrentMax(double v);
    void ResetMinMax();

    std::uint32_t BackGroundColor() const { return back_colour_; }
    void setBackGroundColor(std::uint32_t c) { change_colour(back_colour_, c); }
    bool BackGroundTransparent() const { return transparent_; }
    void setBackGroundTransparent(bool v) { change(transparent_, v); }

    // --- for the painter and tests ---
    // The scale ends used for drawing (a usable span whatever was set).
    double scale_min() const;
    double scale_max() const;
    // 0 at the scale minimum, 1 at its maximum, clamped.
    double fraction(double value) const;
    std::vector<double> major_ticks() const;
    std::vector<double> minor_ticks() const;
    std::vector<scale_band> bands() const;

private:
    double min_ = 0, max_ = 100, position_ = 0;
    int major_ = 5, minor_ = 1;
    int section_count_ = 1;
    double ends_[4] = {50, 75, 90, 95};
    std::uint32_t colours_[5] = {0xC0C0C0, 0x00FFFF, 0x0000FF, 0x0000FF, 0x0000FF};
    std::uint32_t tick_major_colour_ = 0, tick_minor_colour_ = 0, tick_label_colour_ = 0;
    std::uint32_t pointer_colour_ = 0x0000FF;
    int pointer_style_ = 0;
    bool show_max_ = false;
    std::uint32_t max_pointer_colour_ = 0;
    bool user_can_move_ = false;
    double current_max_ = 0;
    bool max_seen_ = false;
    std::uint32_t back_colour_ = 0xFFFFFF;
    bool transparent_ = false;
};

// A vertical linear gauge.
class linear_gauge_model : public gauge_scale_model {
public:
    linear_gauge_model();
};

// A dial: the scale runs clockwise over ArcRangeDegrees from ArcStartDegrees
// (degrees counter-clockwise from three o'clock).
class angular_gauge_model : public gauge_scale_model {
public:
    angular_gauge_model();
    double ArcStartDegrees() const { return arc_start_; }
    void setArcStartDegrees(double v);
    double ArcRangeDegrees() const { return arc_range_; }
    void setArcRangeDegrees(double v);
    QString Label1Text() const { return label1_; }
    void setLabel1Text(const QString& t) { change(label1_, t); }
    QString Label2Text() const { return label2_; }
    void setLabel2Text(const QString& t) { change(label2_, t); }
    // The angle (degrees, counter-clockwise from three o'clock) of a value.
    double angle_of(double value) const;

private:
    double arc_start_ = 225, arc_range_ = 270;
    QString label1_, label2_;
};

// A numeric display of seven-segment digits.
class seven_segment_model : public batched_model {
public:
    seven_segment_model();
    virtual ~seven_segment_model();
    double Value() const { return value_; }
    void setValue(double v) { change(value_, v); }
    int Precision() const { return precision_; }  // decimals
    void setPrecision(int n) { change(precision_, std::clamp(n, 0, 10)); }
    bool ShowSign() const { return show_sign_; }  // a "+" before positive values
    void setShowSign(bool v) { change(show_sign_, v); }
    int DigitCount() const { return digits_; }
    void setDigitCount(int n) { change(digits_, std::clamp(n, 1, 20)); }
    std::uint32_t SegmentColor() const { return on_colour_; }
    void setSegmentColor(std::uint32_t c) { change_colour(on_colour_, c); }
    std::uint32_t SegmentOffColor() const { return off_colour_; }
    void setSegmentOffColor(std::uint32_t c) { change_colour(off_colour_, c); }
    std::uint32_t BackGroundColor() const { return back_colour_; }
    void setBackGroundColor(std::uint32_t c) { change_colour(back_colour_, c); }

    // The characters shown, right-aligned in DigitCount cells: digits, "-",
    // "+", " " and "." attached to the cell before it. All cells "-" when
    // the number does not fit or is not a number.
    QString display_text() const;

private:
    double value_ = 0;
    int precision_ = 0;
    bool show_sign_ = false;
    int digits_ = 5;
    std::uint32_t on_colour_ = 0x00FF00, off_colour_ = 0x003000, back_colour_ = 0;
};

// A numeric text display with a unit and an error text.
class analog_display_model : public batched_model {
public:
    analog_display_model();
    virtual ~analog_display_model();
    double Value() const { return value_; }
    void setValue(double v) { change(value_, v); }
    int Precision() const { return precision_; }
    void setPrecision(int n) { change(precision_, std::clamp(n, 0, 10)); }
    QString UnitsText() const { return units_; }
    void setUnitsText(const QString& t) { change(units_, t); }
    QString ErrorText() const { return error_text_; }
    void setErrorText(const QString& t) { change(error_text_, t); }
    // Shows the error text instead of the value.
    bool ErrorActive() const { return error_active_; }
    void setErrorActive(bool v) { change(error_active_, v); }
    std::uint32_t FontColor() const { return font_colour_; }
    void setFontColor(std::uint32_t c) { change_colour(font_colour_, c); }
    bool FontBold() const { return bold_; }
    void setFontBold(bool v) { change(bold_, v); }
    std::uint32_t BackGroundColor() const { return back_colour_; }
    void setBackGroundColor(std::uint32_t c) { change_colour(back_colour_, c); }

    // The text shown: the value with Precision decimals and the unit, or the
    // error text (also for a value that is not a number).
    QString display_text() const;

private:
    double value_ = 0;
    int precision_ = 2;
    QString units_, error_text_ = "Error";
    bool error_active_ = false;
    std::uint32_t font_colour_ = 0x00FF00, back_colour_ = 0;
    bool bold_ = true;
};

// An LED: on (Active) shows ActiveColor; off shows InactiveColor, or when
// none was set a dimmed ActiveColor (Dim) or ActiveColor itself (Keep).
class led_model : public batched_model {
public:
    enum class off_look { dim, keep };
    explicit led_model(off_look look = off_look::dim, bool active = false, std::uint32_t on = 0x00FF00);
    virtual ~led_model();
    bool Active() const { return active_; }
    void setActive(bool v);
    std::uint32_t ActiveColor() const { return on_colour_; }
    void setActiveColor(std::uint32_t c) { change_colour(on_colour_, c); }
    std::uint32_t InactiveColor() const;
    void setInactiveColor(std::uint32_t c) { change_colour(off_colour_, c); }
    std::uint32_t BackGroundColor() const { return back_colour_; }
    void setBackGroundColor(std::uint32_t c) { change_colour(back_colour_, c); }

    // The colour the LED body shows now.
    std::uint32_t shown_colour() const;

private:
    off_look look_;
    bool active_;
    std::uint32_t on_colour_;
    std::uint32_t off_colour_ = 0xFFFFFFFF;   // not set
    std::uint32_t back_colour_ = 0xFFFFFFFF;  // transparent
};

}  // namespace lumetrix
