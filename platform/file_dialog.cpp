/*
 * Shows the open and save dialog through whichever file_dialog_service is current: the Qt-backed
 * one by default, or a scripted_file_dialogs while one exists. file_dialog forwards each request
 * to it, and qt_filter converts "|"-separated filters to Qt's ";;" form. A scripted service swaps
 * itself in on construction and puts back the one it replaced on destruction, so nested scripted
 * services must be destroyed in reverse order of creation.
 */
#include "platform/file_dialog.h"

#include <QFileDialog>
#include <QStringList>

namespace lumetrix {

namespace {

class qt_file_dialogs : public file_dialog_service {
public:
    std::optional<QString> run(const file_dialog_request& request) override
    {
        QFileDialog dialog(request.owner, request.title, request.initial_folder, qt_filter(request.filter));
        dialog.setAcceptMode(request.kind == file_dialog_request::save ? QFileDialog::AcceptSave
                                                                       : QFileDialog::AcceptOpen);
        // Save accepts a name that does not exist yet; open accepts only an existing file.
        dialog.setFileMode(request.kind == file_dialog_request::save ? QFileDialog::AnyFile
                                                                     : QFileDialog::ExistingFile);
        if (!request.file_name.isEmpty())
            dialog.selectFile(request.file_name);
        // Any close other than Accept, or an accept with nothing selected, counts as Cancel.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().front();
    }
};

qt_file_dialogs qt_dialogs;
file_dialog_service* current = &qt_dialogs;

}  // namespace

std::optional<QString> file_dialog(const file_dialog_request& request)
{
    return current->run(request);
}

QString qt_filter(const QString& filter)
{
    // A filter with no "|" is taken to be in Qt's form already and passes through unchanged.
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Reads description and patterns two at a time, and a trailing description with no patterns is
    // dropped. Example: "Logs|*.xlg;*.log" gives "Logs (*.xlg *.log)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // The description often names the patterns already: "Varnox logfile (*.xlg)".
        out << (parts[i].contains(QLatin1Char('(')) ? parts[i]
                                                    : parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return out.join(QStringLiteral(";;"));
}

scripted_file_dialogs::scripted_file_dialogs() : previous_(current)
{
    current = this;
}

scripted_file_dialogs::~scripted_file_dialogs()
{
    current = previous_;
}

std::optional<QString> scripted_file_dialogs::run(const file_dialog_request& request)
{
    // The request is recorded even after the answers have run out.
    requests_.push_back(request);
    if (answers_.empty())
        return std::nullopt;
    const bool chosen = answers_.front().has_value();
    const QString path = chosen ? *answers_.front() : QString();
    answers_.pop_front();
    return chosen ? std::optional<QString>(path) : std::nullopt;
}

}  // namespace lumetrix
