// A child writes settings in a loop and is killed with SIGKILL at random moments: after every
// kill the file is whole and holds every write that had returned.
#include "kill_writer.h"
#include "platform/Services.h"
#include "settings/ProfileFile.h"
#include "settings/Settings.h"
#include "support/FixedSettingsDir.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <csignal>
#include <thread>

using namespace settings::profile;

namespace {

const QByteArray Preamble = "; kept as it is\n[EXCLAM]\n0=G'day\n1=\xC3\x93la\n\n[POSITION]\n"
                            "Left=\" 1440\"\n";

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
}

// Every line is blank, a comment, a section header or a key line, and the last one is whole.
bool parsesWhole(const QByteArray& bytes) {
    const Text text = decode(bytes);
    if (!QByteArrayView(bytes).isValidUtf8() || !text.text.endsWith(u'\n'))
        return false;
    const QStringList lines = text.text.split(u'\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QString t = lines[i].trimmed();
        const bool ok = t.isEmpty() || t.startsWith(u';') ||
                        (t.startsWith(u'[') && t.endsWith(u']')) || t.contains(u'=');
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

class TestSettingsKill : public QObject {
    Q_OBJECT

private slots:
    void killedWriterLeavesAWholeFile();
};

void TestSettingsKill::killedWriterLeavesAWholeFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("MERIDOLA.INI"));
    fakes::FixedSettingsDir settingsDir(dir.path());
    settings::UseSettingsDir(&settingsDir);
    const QRegularExpression temporary(QStringLiteral("^MERIDOLA\\.INI\\.[A-Za-z]{6}$"));
    int leftovers = 0;
    QSet<QString> kept; // single-case leftovers, which the clean-up leaves
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(Preamble);
    }

    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("seed %u", seed);
    QRandomGenerator rng(seed);

    QHash<int, long long> last; // key index -> number of the last write known to be in the file
    long long next = 0;
    int landedInFlight = 0;
    for (int round = 0; round < 200; ++round) {
        QProcess child;
        child.start(QStringLiteral(KILL_WRITER), {dir.path(), QString::number(next)});
        QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
        // Mostly among the writes; now and then during the child's start-up.
        if (rng.bounded(4) != 0)
            child.waitForReadyRead(10000);
        std::this_thread::sleep_for(std::chrono::microseconds(rng.bounded(4000)));
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        const QList<QByteArray> done = child.readAllStandardOutput().split('\n');
        long long completed = next - 1;
        for (const QByteArray& n : done) {
            if (!n.isEmpty())
                completed = n.toLongLong();
        }
        for (long long n = next; n <= completed; ++n)
            last[int(n % killtest::KeyCount)] = n;

        const QByteArray bytes = readAll(path);
        QVERIFY2(parsesWhole(bytes), qPrintable(QStringLiteral("round %1").arg(round)));
        QVERIFY2(bytes.startsWith(Preamble), qPrintable(QStringLiteral("round %1").arg(round)));

        // The write under way at the kill may have landed or not; nothing else is open.
        const long long inFlight = completed + 1;
        if (readValue(bytes, u"KILL", killtest::KillKey(inFlight)) ==
            killtest::KillValue(inFlight)) {
            last[int(inFlight % killtest::KeyCount)] = inFlight;
            ++landedInFlight;
        }
        for (int k = 0; k < killtest::KeyCount; ++k) {
            const std::optional<QString> v = readValue(bytes, u"KILL", killtest::KillKey(k));
            if (!last.contains(k)) {
                QVERIFY2(!v, qPrintable(QStringLiteral("round %1 key %2").arg(round).arg(k)));
                continue;
            }
            QCOMPARE(v, std::optional<QString>(killtest::KillValue(last[k])));
        }
        QCOMPARE(readText(bytes, u"EXCLAM", u"1", u"-"), QString::fromUtf8("\xC3\x93la"));
        next = inFlight + 1;

        // Beside the file, at most what the killed write left, by the name QSaveFile gives its
        // temporaries. The start-up clean-up removes every one of both cases; one of a single
        // case (2 in 64) stays, like a user's own "MERIDOLA.INI.backup".
        QStringList expected{QStringLiteral("MERIDOLA.INI")};
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden)) {
            if (name == u"MERIDOLA.INI")
                continue;
            QVERIFY2(temporary.match(name).hasMatch(), qPrintable(name));
            if (kept.contains(name))
                continue;
            ++leftovers;
            const QString letters = name.right(6);
            if (letters == letters.toUpper() || letters == letters.toLower())
                kept.insert(name);
        }
        for (const QString& name : kept)
            expected << name;
        expected.sort();
        settings::RemoveLeftoverTemporaries();
        QStringList left =
            QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
        left.sort();
        QCOMPARE(left, expected);
    }
    settings::UseSettingsDir(nullptr);
    qInfo("%lld writes, %d landed while their process was killed, %d temporaries left behind "
          "(%lld of a single case, kept)",
          next, landedInFlight, leftovers, qlonglong(kept.size()));
}

QTEST_GUILESS_MAIN(TestSettingsKill)
#include "tst_settingskill.moc"
