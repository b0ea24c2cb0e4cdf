#pragma once
// Ordered list reached by position (from 1) or by an optional text key
// compared without regard to letter case; a duplicate key is refused.
#include <QHash>
#include <QString>
#include <vector>

namespace lumetrix {

template <class T>
class keyed_collection {
public:
    // false when the key is already taken (nothing is added then).
    bool add(T item, const QString& key = QString())
    {
        if (!key.isEmpty()) {
            const QString folded = key.toCaseFolded();
            if (index_.contains(folded))
                return false;
            index_.insert(folded, items_.size());
        }
        items_.push_back(std::move(item));
        return true;
    }

    int count() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }

    // Position from 1; nullptr when out of range.
    T* item(int position) { return position >= 1 && position <= count() ? &items_[position - 1] : nullptr; }
    const T* item(int position) const { return position >= 1 && position <= count() ? &items_[position - 1] : nullptr; }
    T* item(const QString& key)
    {
        auto it = index_.constFind(key.toCaseFolded());
        return it == index_.cend() ? nullptr : &items_[*it];
    }
    const T* item(const QString& key) const
    {
        auto it = index_.constFind(key.toCaseFolded());
        return it == index_.cend() ? nullptr : &items_[*it];
    }
    bool contains(const QString& key) const { return index_.contains(key.toCaseFolded()); }

    void clear()
    {
        items_.clear();
        index_.clear();
    }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<T> items_;
    QHash<QString, qsizetype> index_;
};

}  // namespace lumetrix
