#include "modbus/list_log.h"

#include <QTimer>

namespace lumetrix {

list_log::list_log(QObject* parent) : QAbstractListModel(parent), timer_(new QTimer(this))
{
    timer_->setSingleShot(true);
    timer_->setInterval(batch_ms);
    connect(timer_, &QTimer::timeout, this, &list_log::flush);
}

void list_log::add(QString line)
{
    queued_.push_back(std::move(line));
    if (!timer_->isActive())
        timer_->start();
}

void list_log::clear()
{
    queued_.clear();
    if (shown_.empty())
        return;
    beginResetModel();
    shown_.clear();
    shown_.shrink_to_fit();
    endResetModel();
}

void list_log::flush()
{
    timer_->stop();
    if (!queued_.empty()) {
        const int first = static_cast<int>(shown_.size());
        beginInsertRows(QModelIndex(), first, first + static_cast<int>(queued_.size()) - 1);
        shown_.insert(shown_.end(), std::make_move_iterator(queued_.begin()), std::make_move_iterator(queued_.end()));
        queued_.clear();
        endInsertRows();
    }
    emit flushed();
}

QStringList list_log::lines() const
{
    QStringList all;
    all.reserve(static_cast<qsizetype>(shown_.size() + queued_.size()));
    for (const QString& line : shown_)
        all.append(line);
    for (const QString& line : queued_)
        all.append(line);
    return all;
}

int list_log::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

QVariant list_log::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= static_cast<int>(shown_.size()))
        return {};
    return shown_[static_cast<std::size_t>(index.row())];
}

}  // namespace lumetrix
