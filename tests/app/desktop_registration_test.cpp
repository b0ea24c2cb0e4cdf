// Registration as the Linux desktop sees it: the desktop's own tools are asked
// what a .rlg file is and what opens it.
#include "launcher/registration.h"
#include "tests/logs/sensor_log_generator.h"
#include "platform/debug_trace.h"
#include "platform/desktop_registry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <csignal>
#include <unistd.h>

using namespace lumetrix;

namespace {

// These variables decide where the xdg tools look for data and configuration and which desktop's
// programs they hand off to. Each test saves, clears and restores them.
const char* const desktop_variables[] = {
    "XDG_DATA_HOME",    "XDG_CONFIG_HOME",          "XDG_DATA_DIRS",  "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
    "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID", "XDG_MENU_PREFIX"};

// The defaults, exit code -1 and empty output, are what run returns when the tool does not finish
// in time.
struct run_result {
    int exit_code = -1;
    QString output;
};

// A desktop tool, never longer than a few seconds.
run_result run(const QString& tool, const QStringList& args)
{
    // stderr is kept apart so that only stdout is compared. If the tool is not on PATH,
    // findExecutable gives an empty path, start fails and the wait below returns false.
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(QStandardPaths::findExecutable(tool), args);
    // Waits at most 20 s. On timeout the process is killed and given 1 s to be reaped, and the
    // default result is returned.
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished(1000);
        return {};
    }
    // The output is trimmed so a trailing newline does not spoil exact comparisons such as
    // "lumetrix-rlg.desktop".
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed()};
}

bool have(const char* tool)
{
    return !QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty();
}

QString read_text(const QString& path)
{
    QFile f(path);
    // Gives an empty string for a file that cannot be opened, so checks on missing files read as
    // "".
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void write_text(const QString& path, const QByteArray& text)
{
    // Creates the parent folders first. An ASSERT failure here only returns from this helper, not
    // from the calling test.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

QString exec_of(const QString& entry_file)
{
    // Returns what follows the first "Exec=" line. For example, "Exec=/opt/x/Lumetrix %f" gives
    // "/opt/x/Lumetrix %f". It returns an empty string when there is no such line.
    for (const QString& line : read_text(entry_file).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Exec=")))
            return line.mid(5);
    return QString();
}

// Each test gets its own temporary folder for user data, configuration and the machine-wide data
// folder, so nothing outside it is written.
class DesktopRegistration : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        // Whether each variable was set is stored beside its value, so TearDown can unset it
        // rather than set it to an empty value.
        for (const char* name : desktop_variables)
            saved.emplace_back(name, qgetenv(name), qEnvironmentVariableIsSet(name));
        // A desktop session would route the tools to its own programs; the
        // freedesktop files are what is under test.
        for (const char* name : desktop_variables)
            qunsetenv(name);
        // User data and configuration are pointed into the temporary folder. The mimeapps.list the
        // tests read lives under config.
        qputenv("XDG_DATA_HOME", path("user-data").toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", path("config").toLocal8Bit());
        use_machine_folder(path("machine"));
        // The program's own registry: the desktop's, found from the environment.
        set_registry_override(nullptr);
        reg_value.clear();
        // The log name follows the dated Rudlex pattern, and the file exists so that the file-type
        // query has something to look at.
        log = path("logs/20240301Ru_u1.rlg");
        write_text(log, "x\n");
    }

    void TearDown() override
    {
        // Clears any registry override a test may have left in place.
        set_registry_override(nullptr);
        for (const auto& [name, value, was_set] : saved) {
            if (was_set)
                qputenv(name, value);
            else
                qunsetenv(name);
        }
    }

    QString path(const char* name) const { return tmp.filePath(QLatin1String(name)); }

    void use_machine_folder(const QString& folder)
    {
        machine = folder;
        // The system's own types come after, as on a real desktop.
        qputenv("XDG_DATA_DIRS", (folder + QStringLiteral(":/usr/share")).toLocal8Bit());
    }

    QString machine_entry() const { return machine + QStringLiteral("/applications/lumetrix-rlg.desktop"); }
    QString user_entry() const { return path("user-data/applications/lumetrix-rlg.desktop"); }

    QString query_default()
    {
        // An empty string means there is no default opener, or that the tool failed or was
        // missing.
        return run(QStringLiteral("xdg-mime"), {"query", "default", "application/x-lumetrix-rlg"}).output;
    }

    // `xdg-mime query filetype` without a desktop session asks `mimetype`,
    // which reads the shared-mime-info database; without it, `file`, which does not.
    void expect_filetype_known()
    {
        // Without mimetype the check is skipped with a note instead of failing, because the
        // fallback tool would give a different answer.
        if (!have("mimetype")) {
            std::cout << "[ NOTE ] mimetype (libfile-mimeinfo-perl) missing: file type not asked\n";
            return;
        }
        EXPECT_EQ(run(QStringLiteral("xdg-mime"), {"query", "filetype", log}).output,
                  QStringLiteral("application/x-lumetrix-rlg"));
    }

    void expect_valid_entry(const QString& entry)
    {
        // The entry is validated only when desktop-file-validate is installed. On failure the
        // validator's output is shown.
        if (have("desktop-file-validate")) {
            const run_result r = run(QStringLiteral("desktop-file-validate"), {entry});
            EXPECT_EQ(r.exit_code, 0) << r.output.toStdString();
        }
    }

    QTemporaryDir tmp;
    // Each entry holds the name, the old value and whether it was set.
    std::vector<std::tuple<const char*, QByteArray, bool>> saved;
    QString machine;
    QString log;
};

// GTEST_SKIP returns from the test body, so the macro must be used as the first statement of a
// test.
#define REQUIRE_DESKTOP_TOOLS() \
    if (!have("xdg-mime"))      \
    GTEST_SKIP() << "xdg-mime (xdg-utils) is not installed"

}  // namespace

TEST_F(DesktopRegistration, RegisterTwiceThenRemove)
{
    REQUIRE_DESKTOP_TOOLS();
    const QString mimeapps = path("config/mimeapps.list");
    // A prior default for another type and a competing default for the log type. Registration must
    // replace only the second one.
    write_text(mimeapps,
               "[Default Applications]\ntext/plain=editor.desktop\n"
               "application/x-lumetrix-rlg=other.desktop\n");
    const QString cmd = registration_command(path("bin"));

    // The notice is a header line followed by the command, each ending in "\r\n".
    EXPECT_EQ(register_extension(log_kind_of(log_system::rudlex), cmd),
              QStringLiteral(".rlg files registered for:\r\n") + cmd + QStringLiteral("\r\n"));
    EXPECT_TRUE(QFileInfo::exists(machine + QStringLiteral("/mime/packages/lumetrix-rlg.xml")));
    EXPECT_TRUE(
        read_text(machine + QStringLiteral("/mime/packages/lumetrix-rlg.xml")).contains(QStringLiteral("Rudlex log")));
    expect_valid_entry(machine_entry());
    // The Exec line parses into the program path and the %f field code, which stands for the
    // opened file.
    EXPECT_EQ(desktop_exec_arguments(exec_of(machine_entry())),
              QStringList({path("bin/Lumetrix"), QStringLiteral("%f")}));
    // When the machine folder can be written, no per-user entry is made.
    EXPECT_FALSE(QFileInfo::exists(user_entry()));
    expect_filetype_known();
    // The earlier choice is replaced; the user's other choices stay.
    EXPECT_EQ(query_default(), QStringLiteral("lumetrix-rlg.desktop"));
    EXPECT_TRUE(read_text(mimeapps).contains(QStringLiteral("text/plain=editor.desktop")));
    // The desktop's files are all there is: no store of the program's own.
    EXPECT_EQ(QDir(path("config")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"mimeapps.list"});

    // Read back from the desktop entry, even when the program has moved since.
    EXPECT_EQ(register_extension(log_kind_of(log_system::rudlex), registration_command(QStringLiteral("/elsewhere"))),
              QStringLiteral(".rlg files already registered for:\r\n") + cmd + QStringLiteral("\r\n"));
    // The entry still names the first program, because registration read the existing one back
    // instead of writing the new command.
    EXPECT_EQ(desktop_exec_arguments(exec_of(machine_entry())).value(0), path("bin/Lumetrix"));

    remove_registrations();
    EXPECT_FALSE(QFileInfo::exists(machine_entry()));
    // After removal the default opener query gives nothing.
    EXPECT_EQ(query_default(), QString());
    EXPECT_FALSE(read_text(mimeapps).contains(QStringLiteral("lumetrix")));
    EXPECT_TRUE(read_text(mimeapps).contains(QStringLiteral("text/plain=editor.desktop")));
    // The type itself stays.
    EXPECT_TRUE(QFileInfo::exists(machine + QStringLiteral("/mime/packages/lumetrix-rlg.xml")));
    expect_filetype_known();
    // After removal, registering again counts as a fresh registration, not an already registered
    // one.
    EXPECT_TRUE(register_extension(log_kind_of(log_system::rudlex), cmd)
                    .startsWith(QStringLiteral(".rlg files registered for:")));
}

TEST_F(DesktopRegistration, AMachineFolderThatCannotBeWrittenStillGivesTheUserTheOpener)
{
    REQUIRE_DESKTOP_TOOLS();
    // A folder below a regular file cannot be made, not even by root.
    write_text(path("plain-file"), "");
    // Every write into the machine folder now fails, whatever the user's rights.
    use_machine_folder(path("plain-file/share"));
    const QString cmd = registration_command(path("bin"));

    // Both runs report failure, so a per-user registration left by run 1 does not count as
    // "already registered" in run 2.
    for (int run_no = 1; run_no <= 2; ++run_no) {
        const QString notice = register_extension(log_kind_of(log_system::rudlex), cmd);
        EXPECT_TRUE(notice.startsWith(QStringLiteral(".rlg files could not be registered.")))
            << notice.toStdString() << run_no;
        EXPECT_TRUE(notice.contains(QStringLiteral("Administrator rights")));
        // Even so, the user-level entry becomes the default opener, and the file type is still
        // known.
        EXPECT_EQ(query_default(), QStringLiteral("lumetrix-rlg.desktop"));
        expect_valid_entry(user_entry());
        EXPECT_EQ(desktop_exec_arguments(exec_of(user_entry())).value(0), path("bin/Lumetrix"));
        expect_filetype_known();
    }

    remove_registrations();
    EXPECT_EQ(query_default(), QString());
    EXPECT_FALSE(QFileInfo::exists(user_entry()));
    // As with the machine folder, the type definition stays after removal; here it is in the
    // user's data folder.
    EXPECT_TRUE(QFileInfo::exists(path("user-data/mime/packages/lumetrix-rlg.xml")));
}

TEST_F(DesktopRegistration, WithoutTheDesktopToolsTheFilesAreStillWritten)
{
    // PATH is narrowed to an empty folder so no desktop tool can be found. It is restored right
    // after the call, before any check runs.
    const QByteArray path_before = qgetenv("PATH");
    QDir().mkpath(path("no-tools"));
    qputenv("PATH", path("no-tools").toLocal8Bit());
    trace_capture traces;
    const QString notice = register_extension(log_kind_of(log_system::rudlex), registration_command(path("bin")));
    qputenv("PATH", path_before);

    EXPECT_TRUE(notice.startsWith(QStringLiteral(".rlg files registered for:"))) << notice.toStdString();
    EXPECT_TRUE(QFileInfo::exists(machine + QStringLiteral("/mime/packages/lumetrix-rlg.xml")));
    EXPECT_TRUE(QFileInfo::exists(machine_entry()));
    // No mime.cache appears, because update-mime-database never ran.
    EXPECT_FALSE(QFileInfo::exists(machine + QStringLiteral("/mime/mime.cache")));
    // The default opener is written straight into mimeapps.list without xdg-mime.
    EXPECT_TRUE(read_text(path("config/mimeapps.list"))
                    .contains(QStringLiteral("application/x-lumetrix-rlg=lumetrix-rlg.desktop")));
    // Each missing tool is traced together with the folder it would have updated.
    EXPECT_TRUE(
        traces.contains(QStringLiteral("update-mime-database not found: ") + machine + QStringLiteral("/mime")));
    EXPECT_TRUE(traces.contains(QStringLiteral("update-desktop-database not found: ") + machine
                                + QStringLiteral("/applications")));
}

TEST_F(DesktopRegistration, ProgramPathsWithBlanksAndQuotesRoundTrip)
{
    // The folders hold characters that Exec-line quoting or a shell treat specially: blanks, both
    // quote kinds, a backslash, $, backticks, %, ;, parentheses, & and a tab.
    const QString folders[] = {
        QStringLiteral("/opt/My Tools"),
        QStringLiteral("/opt/it's \"quoted\""),
        QStringLiteral("/opt/back\\slash $HOME `x` 100%f;(a)&b"),
        QStringLiteral("/opt/tab\there"),
    };
    for (const QString& folder : folders) {
        const QString cmd = registration_command(folder);
        // Converting a command to an Exec value and back must give the same command.
        EXPECT_EQ(command_from_desktop_exec(desktop_exec_from_command(cmd)), cmd) << folder.toStdString();
        EXPECT_EQ(register_extension(log_kind_of(log_system::rudlex), cmd),
                  QStringLiteral(".rlg files registered for:\r\n") + cmd + QStringLiteral("\r\n"));
        // The Exec line must parse back to exactly the folder plus /Lumetrix and %f. The "100%f"
        // in the folder must not be taken as a field code.
        EXPECT_EQ(desktop_exec_arguments(exec_of(machine_entry())),
                  QStringList({folder + QStringLiteral("/Lumetrix"), QStringLiteral("%f")}));
        expect_valid_entry(machine_entry());
        // A second registration with another command reports the stored one.
        EXPECT_EQ(register_extension(log_kind_of(log_system::rudlex), registration_command(QStringLiteral("/x"))),
                  QStringLiteral(".rlg files already registered for:\r\n") + cmd + QStringLiteral("\r\n"));
        // Removal after each pass lets the next folder register afresh.
        remove_registrations();
    }
}

TEST_F(DesktopRegistration, OpeningALogFromTheDesktopStartsItsViewer)
{
    if (!have("xdg-open") || !have("xvfb-run") || !have("xdg-mime") || !have("mimetype"))
        GTEST_SKIP() << "xdg-open, xdg-mime, mimetype or xvfb-run missing: the desktop cannot be asked to open a log";
    // LUMETRIX_PROGRAM is the built program's path, supplied by the build.
    const QString program = QStringLiteral(LUMETRIX_PROGRAM);
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
    const QString cmd = registration_command(QFileInfo(program).absolutePath());
    ASSERT_TRUE(register_extension(log_kind_of(log_system::rudlex), cmd)
                    .startsWith(QStringLiteral(".rlg files registered for:")));

    // A short log with one damaged line, which the Rudlex reader names in its trace.
    testlog::log_options options;
    options.sensors = 2;
    options.seconds = 3;
    ASSERT_TRUE(testlog::write_log(log, options));
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::Append));
    // The bad record is appended after the generated ones, so the reader reaches it last.
    f.write(testlog::record_line(testlog::stamp(12, 3, 2024, 0, 0, 5), "zzzz").c_str());
    f.write("\r\n");
    f.close();

    // An older version's registry store, which the program takes away when it starts.
    const QString leftover = path("config/Lumetrix/registry.json");
    write_text(leftover, "{\"keys\": {}}");

    QProcess open;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Turns on debug output for the lumetrix.trace category, so the viewer's traces show in the
    // merged output.
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("lumetrix.trace.debug=true"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));  // the program shows itself on the virtual display
    open.setProcessEnvironment(env);
    open.setWorkingDirectory(path("logs"));
    // Merged channels put the traces and the stdout of xvfb-run, xdg-open and the viewer into one
    // stream.
    open.setProcessChannelMode(QProcess::MergedChannels);
    // Its own process group, so the program it starts goes down with it.
    open.setChildProcessModifier([] { ::setsid(); });
    // With -a, xvfb-run picks a free display number. xdg-open then starts whatever the desktop
    // registered as the log's opener.
    open.start(QStandardPaths::findExecutable(QStringLiteral("xvfb-run")),
               {QStringLiteral("-a"), QStringLiteral("xdg-open"), log});
    ASSERT_TRUE(open.waitForStarted(5000));

    QString output;
    QElapsedTimer clock;
    clock.start();
    const QString read_trace = QStringLiteral("DisplayFileData: line");
    // Polls in steps of 200 ms, for at most 30 s, until the read trace appears or xvfb-run ends.
    while (clock.elapsed() < 30000 && !output.contains(read_trace) && open.state() == QProcess::Running) {
        open.waitForReadyRead(200);
        output += QString::fromLocal8Bit(open.readAll());
    }
    // A last read collects output that arrived after the loop's final check.
    output += QString::fromLocal8Bit(open.readAll());
    // The viewer is expected to be running still when its trace appears; an earlier end means the
    // chain stopped on its own.
    const bool finished_early = open.state() != QProcess::Running;
    if (!finished_early) {
        ::kill(-static_cast<pid_t>(open.processId()), SIGTERM);
        if (!open.waitForFinished(3000)) {
            ::kill(-static_cast<pid_t>(open.processId()), SIGKILL);
            open.waitForFinished(3000);
        }
    }

    // The program got the path on its command line and the Rudlex reader read it.
    EXPECT_TRUE(output.contains(log)) << output.toStdString();
    EXPECT_TRUE(output.contains(read_trace)) << output.toStdString();
    EXPECT_FALSE(finished_early) << "xdg-open ended before the viewer read the log:\n" << output.toStdString();
    // The viewer removed the old registry store and its folder at start.
    EXPECT_FALSE(QFileInfo::exists(leftover));
    EXPECT_FALSE(QFileInfo::exists(path("config/Lumetrix")));
    remove_registrations();
}
