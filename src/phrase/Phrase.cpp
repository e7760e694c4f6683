#include "phrase/Phrase.h"

#include "phrase/TimeFormats.h"
#include "platform/ProgramTitles.h"

#include <QRandomGenerator>
#include <QStringView>

#include <array>

namespace phrase {

namespace {

// One band of minutes. A small-interval band reads "a " S words hour "."; an about band
// reads A words cedant hour ".", where the cedant is the ante word before the half hour
// and the pre word after it.
struct Band {
    int lastMinute;
    bool small;
    bool nextHour;
    QStringView words;
};

constexpr std::array<Band, 14> kBands{{
    {2, true, false, u" after "},
    {7, false, false, u" five"},
    {12, false, false, u" ten"},
    {17, false, false, u" a quarter"},
    {22, false, false, u" twenty"},
    {27, false, false, u" twenty five"},
    {29, true, false, u" before half past "},
    {32, true, false, u" after half past "},
    {37, false, true, u" twenty five"},
    {42, false, true, u" twenty"},
    {47, false, true, u" a quarter"},
    {52, false, true, u" ten"},
    {57, false, true, u" five"},
    {59, true, true, u" before "},
}};

const Band& BandOf(int minute) {
    for (const Band& b : kBands) {
        if (minute <= b.lastMinute)
            return b;
    }
    return kBands.back();
}

// Exactly uniform in 0..n-1: the integer part of n times a uniform fraction of 2^32, with
// the few values that would favour the low indices drawn again (Lemire's method).
int UniformIndex(QRandomGenerator& gen, quint32 n) {
    quint64 m = quint64(gen.generate()) * n;
    auto low = quint32(m);
    if (low < n) {
        const quint32 threshold = (0u - n) % n;
        while (low < threshold) {
            m = quint64(gen.generate()) * n;
            low = quint32(m);
        }
    }
    return int(m >> 32);
}

} // namespace

QStringList DefaultHourWords() {
    return {QStringLiteral("twelve"), QStringLiteral("one"),   QStringLiteral("two"),
            QStringLiteral("three"),  QStringLiteral("four"),  QStringLiteral("five"),
            QStringLiteral("six"),    QStringLiteral("seven"), QStringLiteral("eight"),
            QStringLiteral("nine"),   QStringLiteral("ten"),   QStringLiteral("eleven"),
            QStringLiteral("twelve")};
}

int FoldHour(int hour) {
    return hour >= 12 ? hour - 12 : hour;
}

QString TrimTrailingBlanks(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
        --n;
    return text.left(n);
}

QString SentencePrefix(const MessageElements& elements, int g) {
    return TrimTrailingBlanks(elements.greetings.value(g)) + elements.mark +
           QStringLiteral(" It's ");
}

QString TimePhraseFor(int minute, int hour, const MessageElements& elements, int s,
                      const QStringList& hourWords) {
    const Band& band = BandOf(minute);
    const QString hourWord = hourWords.value(band.nextHour ? hour + 1 : hour);
    QString out;
    out.reserve(48);
    if (band.small) {
        out += QStringLiteral("a ");
        out += TrimTrailingBlanks(elements.smallIntervals.value(s));
        out += band.words;
    } else {
        out += TrimTrailingBlanks(elements.abouts.value(s));
        out += band.words;
        if (band.nextHour)
            out += elements.pre == PreWord::Before ? QStringLiteral(" before ")
                                                   : QStringLiteral(" to ");
        else
            out += elements.ante == AnteWord::After ? QStringLiteral(" after ")
                                                    : QStringLiteral(" past ");
    }
    out += hourWord;
    out += QLatin1Char('.');
    return out;
}

Draw DrawIndices(quint32 seed) {
    QRandomGenerator gen(seed);
    Draw d;
    d.g = UniformIndex(gen, 10);
    d.s = UniformIndex(gen, 4);
    return d;
}

ComposedPhrase ComposeTimePhrase(int hour, int minute, const MessageElements& elements,
                                 const QTime& now) {
    // Re-seeded from the time of day at every call, as the phrase is drawn anew each minute.
    const Draw d = DrawIndices(quint32(now.msecsSinceStartOfDay()));
    ComposedPhrase out;
    out.timePhrase = TimePhraseFor(minute, FoldHour(hour), elements, d.s);
    out.sentence = SentencePrefix(elements, d.g) + out.timePhrase;
    return out;
}

QString MainCaption(bool minimised, const QTime& now) {
    return minimised ? DigitalTime(now) : platform::kProgramTitle;
}

} // namespace phrase
