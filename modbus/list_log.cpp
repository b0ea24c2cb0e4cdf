/*
 * Holds the server log as rows that the view sees only in batches. The add functions append rows,
 * and dump rows keep just an offset and size into one shared byte store. Each add starts a
 * single-shot timer, and flush then announces every waiting row to the view in one insertion.
 * rowCount and data expose only rows already announced, while line and lines also reach waiting
 * rows.
 */
#include "modbus/list_log.h"

#include "modbus/frame_texts.h"

#include <QTimer>

namespace lumetrix {

list_log::list_log(QObject* parent) : QAbstractListModel(parent), timer_(new QTimer(this))
{
    // Single-shot, so one timeout serves a whole batch; queued re-arms it only after a flush has
    // fired.
    timer_->setSingleShot(true);
    timer_->setInterval(batch_ms);
    connect(timer_, &QTimer::timeout, this, &list_log::flush);
}

// Starts the timer only when idle, so the first add of a batch fixes its flush time and later adds
// never postpone it.
void list_log::queued()
{
    if (!timer_->isActive())
        timer_->start();
}

int list_log::add(const QString& line)
{
    row r;
    r.text = line;
    rows_.push_back(std::move(r));
    queued();
    return 1;
}

int list_log::add_rx_dump(std::span<const std::uint8_t> bytes)
{
    const auto at = static_cast<std::uint32_t>(bytes_.size());
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    // The current line always ends the dump, so 36 bytes make a second line of ">" alone.
    const std::size_t lines = bytes.size() / dump_bytes_per_line + 1;
    for (std::size_t k = 0; k < lines; ++k) {
        row r;
        r.kind = k == 0 ? row_kind::rx_first : row_kind::rx_more;
        r.offset = at + static_cast<std::uint32_t>(k * dump_bytes_per_line);
        r.size = static_cast<std::uint32_t>(std::min(dump_bytes_per_line, bytes.size() - k * dump_bytes_per_line));
        rows_.push_back(std::move(r));
    }
    queued();
    return static_cast<int>(lines);
}

int list_log::add_tx_dump(std::span<const std::uint8_t> bytes)
{
    row r;
    r.kind = row_kind::tx;
    r.offset = static_cast<std::uint32_t>(bytes_.size());
    r.size = static_cast<std::uint32_t>(bytes.size());
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    rows_.push_back(std::move(r));
    queued();
    return 1;
}

void list_log::clear()
{
    // Stopping the timer keeps a pending flush from firing on the emptied list.
    timer_->stop();
    // Rows the view never heard of need no reset, so a list with nothing shown is emptied
    // silently.
    const bool had_shown = shown_ > 0;
    if (had_shown)
        beginResetModel();
    rows_.clear();
    bytes_.clear();
    shown_ = 0;
    if (had_shown)
        endResetModel();
}

void list_log::flush()
{
    timer_->stop();
    const int total = line_total();
    // All waiting rows go in one beginInsertRows call covering shown_..total-1, and flushed is
    // emitted even when there were none.
    if (total > shown_) {
        beginInsertRows(QModelIndex(), shown_, total - 1);
        shown_ = total;
        endInsertRows();
    }
    emit flushed();
}

QString list_log::line(int index) const
{
    // The index is not checked: callers must pass 0..line_total()-1.
    const row& r = rows_[static_cast<std::size_t>(index)];
    if (r.kind == row_kind::text)
        return r.text;
    QString text;
    // Reserves room for the four-character prefix and two hex digits per byte.
    text.reserve(4 + 2 * static_cast<qsizetype>(r.size));
    text += r.kind == row_kind::rx_first  ? QLatin1String("RX: ")
            : r.kind == row_kind::rx_more ? QLatin1String(">")
                                          : QLatin1String("TX: ");
    append_hex(text, std::span<const std::uint8_t>(bytes_.data() + r.offset, r.size));
    return text;
}

QStringList list_log::lines() const
{
    QStringList all;
    all.reserve(line_total());
    for (int k = 0; k < line_total(); ++k)
        all.append(line(k));
    return all;
}

int list_log::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : shown_;
}

QVariant list_log::data(const QModelIndex& index, int role) const
{
    // Rows at or past shown_ are still waiting and stay invisible to the view until the next
    // flush.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= shown_)
        return {};
    return line(index.row());
}

}  // namespace lumetrix
