#pragma once
// The common file dialog (open and save), through a service tests can script.
#include <QString>
#include <deque>
#include <optional>
#include <vector>

class QWidget;

namespace lumetrix {

struct file_dialog_request {
    enum kind_t { open, save } kind = open;
    QString title;
    QString filter;     // "Text (*.txt)|*.txt|All (*.*)|*.*" or Qt's ";;" form
    QString file_name;  // proposed name
    QString initial_folder;
    QWidget* owner = nullptr;
};

class file_dialog_service {
public:
    virtual ~file_dialog_service() = default;
    // The chosen path, or nullopt when the user cancelled.
    virtual std::optional<QString> run(const file_dialog_request& request) = 0;
};

std::optional<QString> file_dialog(const file_dialog_request& request);

// Converts a "|"-separated filter (description|patterns|...) to Qt's form.
QString qt_filter(const QString& filter);

class scripted_file_dialogs : public file_dialog_service {
public:
    scripted_file_dialogs();
    ~scripted_file_dialogs() override;
    scripted_file_dialogs(const scripted_file_dialogs&) = delete;
    scripted_file_dialogs& operator=(const scripted_file_dialogs&) = delete;

    // Answers given in order (nullopt = Cancel); Cancel once they run out.
    void answer(std::optional<QString> path) { answers_.push_back(std::move(path)); }
    const std::vector<file_dialog_request>& requests() const { return requests_; }
    std::optional<QString> run(const file_dialog_request& request) override;

private:
    std::deque<std::optional<QString>> answers_;
    std::vector<file_dialog_request> requests_;
    file_dialog_service* previous_;
};

}  // namespace lumetrix
