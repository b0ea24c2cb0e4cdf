#pragma once
// Widget-free state of a bar / line plot: numbered axes, channels of (x, y)
// points, an optional second y axis that channels pick by its name.
#include "instruments/batched_model.h"
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace lumetrix {

// Where the settings of a channel or axis that does not exist go: nobody
// listens and nothing is traced.
class unheard_model : public batched_model {
public:
    unheard_model() : batched_model(nullptr) {}
};

class plot_axis {
public:
    explicit plot_axis(batched_model& owner, const QString& name = QString());
    QString Name() const { return name_; }
    void setName(const QString& v) { owner_->change(name_, v); }
    double Min() const { return min_; }
    void setMin(double v);
    double Span() const { return span_; }  // the axis runs from Min to Min + Span
    void setSpan(double v);
    QString Title() const { return title_; }
    void setTitle(const QString& v) { owner_->change(title_, v); }
    bool TitleShow() const { return title_show_; }
    void setTitleShow(bool v) { owner_->change(title_show_, v); }
    int MinorCount() const { return minor_; }  // minor ticks between two major ticks
    void setMinorCount(int v) { owner_->change(minor_, std::clamp(v, 0, 20)); }
    double DesiredIncrement() const { return increment_; }  // wished step between major ticks
    void setDesiredIncrement(double v) { owner_->change(increment_, std::isfinite(v) ? v : 0.0); }
    std::uint32_t AxisColors() const { return colour_; }  // scale line, labels and title
    void setAxisColors(std::uint32_t c) { owner_->change_colour(colour_, c); }
    bool Visible() const { return visible_; }
    void setVisible(bool v) { owner_->change(visible_, v); }

    // The drawn ends (a usable span whatever was set) and the tick values.
    double low() const;
    double high() const;
    double major_step() const;
    std::vector<double> major_ticks() const;
    std::vector<double> minor_ticks() const;

private:
    batched_model* owner_;
    QString name_, title_;
    double min_ = 0, span_ = 100, increment_ = 0;
    bool title_show_ = false, visible_ = true;
    int minor_ = 1;
    std::uint32_t colour_ = 0;
};

struct plot_point {
    double x = 0, y = 0;
    double bar_width = 0.5;  // x units
};

class plot_channel {
public:
    explicit plot_channel(batched_model& owner);
    QString TitleText() const { return title_; }
    void setTitleText(const QString& v) { owner_->change(title_, v); }
    std::uint32_t Color() const { return colour_; }
    void setColor(std::uint32_t c) { owner_->change_colour(colour_, c); }
    QString YAxisName() const { return y_axis_name_; }
    void setYAxisName(const QString& v) { owner_->change(y_axis_name_, v); }
    bool BarEnabled() const { return bar_; }  // one bar per point from 0 to y; else a line
    void setBarEnabled(bool v) { owner_->change(bar_, v); }
    bool Visible() const { return visible_; }
    void setVisible(bool v) { owner_->change(visible_, v); }
    int AddXY(double x, double y);  // the point's index; -1 when refused
    void setBarWidth(int point, double width);
    double BarWidth(int point) const;
    int Count() const { return int(points_.size()); }
    const std::vector<plot_point>& points() const { return points_; }
    void clear_points();

private:
    batched_model* owner_;
    QString title_, y_axis_name_;
    std::uint32_t colour_ = 0xFF0000;
    bool bar_ = false, visible_ = true;
    std::vector<plot_point> points_;
};

class plot_model : public batched_model {
public:
    plot_model();
    virtual ~plot_model();
    plot_model(const plot_model&) = delete;
    plot_model& operator=(const plot_model&) = delete;

    int AddChannel();  // the new channel's index (count before)
    int AddYAxis();    // the new y axis' index
    void RemoveAllChannels();
    void ClearAllData();  // every point of every channel
    int ChannelCount() const { return int(channels_.size()); }
    int YAxisCount() const { return int(y_axes_.size()); }
    // Objects stay valid until RemoveAllChannels; a missing index gives a
    // scratch object whose settings go nowhere.
    plot_channel* Channel(int i);
    plot_axis* XAxis(int i);
    plot_axis* YAxis(int i);
    const plot_channel* channel_at(int i) const;
    const plot_axis& x_axis() const { return *x_axes_.front(); }
    const plot_axis& y_axis(int i) const { return *y_axes_[std::size_t(i)]; }
    // The y axis a channel is drawn against.
    int y_axis_of(int channel) const;

    QString TitleText() const { return title_; }
    void setTitleText(const QString& v) { change(title_, v); }
    std::uint32_t BackGroundColor() const { return back_colour_; }
    void setBackGroundColor(std::uint32_t c) { change_colour(back_colour_, c); }
    std::uint32_t DataViewColor() const { return view_colour_; }
    void setDataViewColor(std::uint32_t c) { change_colour(view_colour_, c); }
    std::uint32_t TitleFontColor() const { return title_colour_; }
    void setTitleFontColor(std::uint32_t c) { change_colour(title_colour_, c); }
    bool LegendVisible() const { return legend_; }
    void setLegendVisible(bool v) { change(legend_, v); }
    std::uint32_t GridColor() const { return grid_colour_; }
    void setGridColor(std::uint32_t c) { change_colour(grid_colour_, c); }

private:
    std::deque<std::unique_ptr<plot_channel>> channels_;
    std::deque<std::unique_ptr<plot_axis>> x_axes_, y_axes_;
    unheard_model scratch_owner_;
    plot_channel scratch_channel_;
    plot_axis scratch_axis_;
    QString title_;
    std::uint32_t back_colour_ = 0xC0C0C0, view_colour_ = 0xFFFFFF, title_colour_ = 0, grid_colour_ = 0xC0C0C0;
    bool legend_ = false;
};

}  // namespace lumetrix
