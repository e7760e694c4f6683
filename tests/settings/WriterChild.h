#pragma once

// The child that writes one setting into MERIDOLA.INI (write_once.cpp), run as another user or
// under a file-size limit, and the reading and writing of whole files, for the tests of real
// files.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// The bytes of a file, or "<no file>".
inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
}

// Writes a file whole; whether it was.
inline bool putFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The writing child and the environment it runs with.
struct Writer {
    QString program = QStringLiteral(WRITE_ONCE);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
};

// A writer that another user can run: the program, and the suppression files the sanitizers'
// options name, copied into `folder` (which that user can enter), with the options naming the
// copies. The build tree may lie in a folder only we can enter, as a clone in `mktemp -d` does.
void copyWriterInto(const QString& folder, Writer& writer) {
    constexpr QFile::Permissions readable =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    constexpr QFile::Permissions runnable =
        readable | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::setPermissions(folder, runnable));
    const QString program = QDir(folder).filePath(QFileInfo(writer.program).fileName());
    QVERIFY(QFile::copy(writer.program, program));
    QVERIFY(QFile::setPermissions(program, runnable));
    writer.program = program;
    for (const QString& name : {QStringLiteral("ASAN_OPTIONS"), QStringLiteral("LSAN_OPTIONS"),
                                QStringLiteral("UBSAN_OPTIONS")}) {
        if (!writer.env.contains(name))
            continue;
        QStringList options = writer.env.value(name).split(u':');
        for (QString& option : options) {
            const QLatin1StringView key("suppressions=");
            if (!option.startsWith(key))
                continue;
            const QString copy = QDir(folder).filePath(name + QStringLiteral(".supp"));
            QVERIFY(QFile::copy(option.mid(key.size()), copy));
            QVERIFY(QFile::setPermissions(copy, readable));
            option = key + copy;
        }
        writer.env.insert(name, options.join(u':'));
    }
}

// Runs the writing child; as another user when `uid` is not ours, under a file-size limit of
// `sizeLimit` bytes when it is not negative (with the signal at its default). Its exit code,
// or -1 when it crashed or was killed.
int runWriter(const QString& folder, const QString& key, const QString& value, uid_t uid,
              qint64 sizeLimit = -1, const Writer& writer = {}, QByteArray* output = nullptr) {
    QProcess child;
    child.setProcessEnvironment(writer.env);
    child.setWorkingDirectory(QFileInfo(writer.program).path());
    child.setChildProcessModifier([uid, sizeLimit] {
        std::signal(SIGXFSZ, SIG_DFL);
        if (sizeLimit >= 0) {
            rlimit small{rlim_t(sizeLimit), rlim_t(sizeLimit)};
            if (setrlimit(RLIMIT_FSIZE, &small) != 0)
                ::_exit(126);
        }
        if (uid != ::geteuid() &&
            (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0))
            ::_exit(126);
    });
    child.start(writer.program, {folder, QStringLiteral("DIGITAL"), key, value});
    if (!child.waitForStarted(10000) || !child.waitForFinished(30000))
        return -1;
    if (output)
        *output = child.readAllStandardOutput();
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

} // namespace
