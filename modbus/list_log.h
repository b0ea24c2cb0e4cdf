#pragma once
// The server window's log list as a model: lines are queued and shown in
// batches (every 100 ms), so a busy server never lays the view out per line.
#include <QAbstractListModel>
#include <QString>
#include <QStringList>
#include <vector>

class QTimer;

namespace lumetrix {

class list_log : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int batch_ms = 100;

    explicit list_log(QObject* parent = nullptr);

    // Queues a line; it shows at the next flush.
    void add(QString line);
    // Empties the list, queued lines too.
    void clear();
    // Shows the queued lines now.
    void flush();

    // Every line, shown or queued, in order.
    QStringList lines() const;
    int shown_count() const { return static_cast<int>(shown_.size()); }
    int queued_count() const { return static_cast<int>(queued_.size()); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

signals:
    // After every flush, also one that had nothing to add.
    void flushed();

private:
    std::vector<QString> shown_;
    std::vector<QString> queued_;
    QTimer* timer_;
};

}  // namespace lumetrix
