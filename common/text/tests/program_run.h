// The programs run as a user runs them, with no display: no
// QT_QPA_PLATFORM, DISPLAY or WAYLAND_DISPLAY in their environment, and
// the locale given, for the tests of their command lines.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <csignal>

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace program_run {

// Root passes every permission through the capabilities CAP_DAC_OVERRIDE,
// CAP_DAC_READ_SEARCH and CAP_FOWNER; without them it is held to a file's
// mode as its owner is. Dropping them needs no privilege. False where the
// system would not.
inline bool DropPermissionOverrides() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        data[capability / 32].effective &= ~(1U << (capability % 32));
    }
    return syscall(SYS_capset, &header, data) == 0;
}

// The same for a program this process is about to become: a program that
// root starts gets back every capability of the bounding set, so they are
// dropped from that set and from what it may inherit.
inline bool DropPermissionOverridesForPrograms() {
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        if (prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0) return false;
    }
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        data[capability / 32].inheritable &= ~(1U << (capability % 32));
    }
    return syscall(SYS_capset, &header, data) == 0 && prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0) == 0;
}

// The status of a run asTheUser where the system would not let it drop
// the capabilities: the test is to be skipped.
inline constexpr int kNoUser = 77;

struct Finished {
    int status = -1;  // -1: the program crashed or did not end
    QString out, err;
};

// How a run's standard output is given to it.
enum class Output { Pipe, DevFull, Closed, BrokenPipe };

struct Settings {
    Output output = Output::Pipe;
    // A run that has not ended after this long is killed and counts as
    // crashed, so that a program that hangs fails its test instead of
    // hanging it.
    int seconds = 60;
    QString locale = QStringLiteral("C");  // LC_ALL; the other locale variables are left out
    QString folder = QString();            // the working folder, or the test's own
    // As root, run without the capabilities that let root past a file's
    // permissions, as the user whose files the test made runs it.
    bool asTheUser = false;
};

inline Finished RunProgram(const char* binary, const QStringList& arguments, const Settings& settings = {}) {
    QProcess process;
    int pipeEnds[2] = {-1, -1};
    const Output output = settings.output;
    if (output == Output::DevFull) process.setStandardOutputFile(QStringLiteral("/dev/full"));
    if (output == Output::BrokenPipe) {
        // A pipe nobody reads: its reading end is closed before the program starts.
        if (pipe(pipeEnds) != 0) return {};
        close(pipeEnds[0]);
    }
    process.setChildProcessModifier([output, writeEnd = pipeEnds[1], asTheUser = settings.asTheUser] {
        if (asTheUser && geteuid() == 0 && !DropPermissionOverridesForPrograms()) _exit(kNoUser);
        // The program must not rely on a SIGPIPE ignored by whoever started it.
        std::signal(SIGPIPE, SIG_DFL);
        if (output == Output::Closed) close(STDOUT_FILENO);
        if (output == Output::BrokenPipe) dup2(writeEnd, STDOUT_FILENO);
    });
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "LANGUAGE", "LANG", "LC_NUMERIC"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LC_ALL"), settings.locale);
    process.setProcessEnvironment(environment);
    if (!settings.folder.isEmpty()) process.setWorkingDirectory(settings.folder);
    process.start(QString::fromUtf8(binary), arguments);
    if (pipeEnds[1] >= 0) close(pipeEnds[1]);
    Finished run;
    if (!process.waitForFinished(settings.seconds * 1000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    if (process.exitStatus() == QProcess::NormalExit) run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

}  // namespace program_run
