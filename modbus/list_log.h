#pragma once
// The server window's log list as a model. A busy server adds several lines
// per frame, so lines are cheap to add: a dump line only points into a byte
// store and is written out as hex when the view shows it, and new lines are
// announced to the view in batches (every 100 ms), never one relayout per line.
#include <QAbstractListModel>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <span>
#include <vector>

class QTimer;

namespace lumetrix {

class list_log : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int batch_ms = 100;

    explicit list_log(QObject* parent = nullptr);

    // Each adds lines that show at the next flush; they return how many.
    int add(const QString& line);
    // "RX: " and the hex of the bytes, a new line beginning ">" after every 36th byte.
    int add_rx_dump(std::span<const std::uint8_t> bytes);
    // "TX: " and the hex of the bytes, on one line.
    int add_tx_dump(std::span<const std::uint8_t> bytes);

    // Empties the list, lines not yet shown too.
    void clear();
    // Shows the waiting lines now.
    void flush();

    int line_total() const { return static_cast<int>(rows_.size()); }
    int shown_count() const { return shown_; }
    int queued_count() const { return line_total() - shown_; }
    // The text of a line, shown or waiting.
    QString line(int row) const;
    // Every line, shown or waiting, in order.
    QStringList lines() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

signals:
    // After every flush, also one that had nothing to add.
    void flushed();

private:
    enum class row_kind : std::uint8_t { text, rx_first, rx_more, tx };
    struct row {
        QString text;              // text rows
        std::uint32_t offset = 0;  // dump rows: their bytes in bytes_
        std::uint32_t size = 0;
        row_kind kind = row_kind::text;
    };
    void queued();

    std::vector<row> rows_;
    std::vector<std::uint8_t> bytes_;
    int shown_ = 0;
    QTimer* timer_;
};

}  // namespace lumetrix
