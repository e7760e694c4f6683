#include "app/CommandLine.h"

#include "platform/x11/DisplayReach.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace app {

namespace {

// False when the text did not reach the stream's file (a full disk, a closed pipe); errno
// then tells why.
bool Print(FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    const size_t size = static_cast<size_t>(bytes.size());
    errno = 0;
    const bool written = std::fwrite(bytes.constData(), 1, size, stream) == size;
    return std::fflush(stream) == 0 && written && !std::ferror(stream);
}

// The answer to --help or --version: status 0 when all of it was written, else a message on
// stderr and status 1, as the GNU tools do, so that `meridola --version > /dev/full` fails.
int Answer(const QString& text) {
    if (Print(stdout, text))
        return 0;
    const int error = errno;
    Print(stderr, QStringLiteral("meridola: write error: ") +
                      QString::fromLocal8Bit(std::strerror(error != 0 ? error : EIO)) + u'\n');
    return 1;
}

QtMessageHandler& PreviousHandler() {
    static QtMessageHandler handler = nullptr;
    return handler;
}

void FatalAsExit(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        if (PreviousHandler())
            PreviousHandler()(type, context, message);
        else
            Print(stderr, qFormatLogMessage(type, context, message) + u'\n');
        return;
    }
    Print(stderr, QStringLiteral("meridola: ") + message.section(u'\n', 0, 0) + u'\n');
    std::_Exit(1);
}

// The X session manager restarts the program as `<program> -session <id>`, which is what Qt
// saves as its restart command; QGuiApplication takes the pair (also spelt "--session") out of
// argv, whatever the value, and reconnects to the session manager under that id. The parser
// passes over the same pair, so that a restored session starts the program again. "-session"
// without a value is left for the parser to refuse, as Qt leaves it too.
QStringList WithoutSessionId(const QStringList& arguments) {
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (i > 0 && i + 1 < arguments.size() &&
            (argument == u"-session" || argument == u"--session"))
            ++i;
        else
            kept << argument;
    }
    return kept;
}

} // namespace

std::optional<int> HandleCommandLine(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (arguments.isEmpty())
        arguments << QStringLiteral("meridola");
    arguments = WithoutSessionId(arguments);

    // Qt's own help text needs an application object for the program's name: this one is
    // written out.
    const QString usage = QStringLiteral(
        "Usage: meridola [options]\n"
        "Meridola tells the time in words over a month calendar. Every setting is kept in\n"
        "MERIDOLA.INI in $XDG_CONFIG_HOME (else ~/.config); see meridola(1).\n"
        "\n"
        "Options:\n"
        "  -h, --help     Print this help and exit.\n"
        "  -v, --version  Print the version and exit.\n");
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    parser.addOption(help);
    parser.addOption(version);

    if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty()) {
        // parse() succeeds on arguments that are not options; none is taken either.
        const QString error = !parser.errorText().isEmpty()
                                  ? parser.errorText()
                                  : QStringLiteral("Unexpected argument '%1'.")
                                        .arg(parser.positionalArguments().constFirst());
        Print(stderr, QStringLiteral("meridola: ") + error + QStringLiteral("\n") + usage);
        return 2;
    }
    if (parser.isSet(help))
        return Answer(usage);
    if (parser.isSet(version))
        return Answer(QStringLiteral("meridola " MERIDOLA_VERSION "\n"));

    const QString unreachable = platform::UnreachableDisplays();
    if (!unreachable.isEmpty()) {
        Print(stderr, QStringLiteral("meridola: no display can be reached (tried ") + unreachable +
                          QStringLiteral(")\n"));
        return 1;
    }
    return std::nullopt;
}

void ExitQuietlyOnQtFatal(bool on) {
    if (on)
        PreviousHandler() = qInstallMessageHandler(FatalAsExit);
    else
        qInstallMessageHandler(PreviousHandler());
}

} // namespace app
