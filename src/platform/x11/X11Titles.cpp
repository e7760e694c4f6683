// The X11 adaptor's titles: reading both title properties, decoding and encoding them in their
// own types, and writing them back.
#include "platform/x11/X11Impl.h"

#include <cstring>

namespace platform {

namespace {

template <typename T> void Append(QByteArray& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}
template <typename T> bool Take(const QByteArray& in, qsizetype& at, T* value) {
    if (at + qsizetype(sizeof(T)) > in.size())
        return false;
    std::memcpy(value, in.constData() + at, sizeof(T));
    at += qsizetype(sizeof(T));
    return true;
}

// Xlib's text list, freed with it.
struct TextList {
    char** list = nullptr;
    int count = 0;
    ~TextList() {
        if (list)
            XFreeStringList(list);
    }
};

} // namespace

namespace x11 {

QByteArray Serialize(const TitleProperties& properties) {
    QByteArray out;
    for (const Property& p : properties) {
        Append(out, quint8(p.present));
        if (!p.present)
            continue;
        Append(out, quint32(p.type));
        Append(out, quint8(p.format));
        Append(out, quint32(p.data.size()));
        out.append(p.data);
    }
    return out;
}

bool Deserialize(const QByteArray& in, TitleProperties* properties) {
    qsizetype at = 0;
    for (Property& p : *properties) {
        quint8 present = 0;
        if (!Take(in, at, &present))
            return false;
        p = Property{};
        if (!present)
            continue;
        quint32 type = 0;
        quint8 format = 0;
        quint32 size = 0;
        if (!Take(in, at, &type) || !Take(in, at, &format) || !Take(in, at, &size) ||
            at + qsizetype(size) > in.size() || (format != 8 && format != 16 && format != 32))
            return false;
        p.present = true;
        p.type = type;
        p.format = format;
        p.data = in.mid(at, qsizetype(size));
        at += qsizetype(size);
    }
    return at == in.size();
}

} // namespace x11

// Both title properties, each up to kMaxTitleBytes (`withData` false: only whether
// they are there, and their types). False when the window is gone; `tooLong` when a
// property holds more than that.
bool X11WindowSystem::Impl::readTitle(xcb_window_t w, bool withData, TitleProperties* out,
                                      bool* tooLong) {
    const uint32_t longs = withData ? uint32_t(kMaxTitleBytes / 4) : 0;
    const xcb_atom_t names[kTitleProperties] = {ewmh._NET_WM_NAME, XCB_ATOM_WM_NAME};
    xcb_get_property_cookie_t cookies[kTitleProperties];
    for (int i = 0; i < kTitleProperties; ++i)
        cookies[i] = ask(w, names[i], XCB_GET_PROPERTY_TYPE_ANY, longs);
    bool ok = true;
    *tooLong = false;
    for (int i = 0; i < kTitleProperties; ++i) {
        xcb_generic_error_t* error = nullptr;
        xcb_get_property_reply_t* r = Checked(xcb_get_property_reply(c, cookies[i], &error), error);
        Property& p = (*out)[size_t(i)];
        p = Property{};
        if (!r) {
            ok = false;
            continue;
        }
        if (r->type != XCB_ATOM_NONE) {
            p.present = true;
            p.type = r->type;
            p.format = r->format;
            p.data = QByteArray(static_cast<const char*>(xcb_get_property_value(r)),
                                xcb_get_property_value_length(r));
            if (withData && r->bytes_after > 0)
                *tooLong = true;
        }
        std::free(r);
    }
    return ok;
}

// The text of one title property, up to its first NUL (Xlib: the first of its list).
QString X11WindowSystem::Impl::decode(const Property& p) const {
    if (!p.present || p.format != 8 || p.data.isEmpty())
        return {};
    if (p.type == ewmh.UTF8_STRING) {
        const qsizetype nul = p.data.indexOf('\0');
        return QString::fromUtf8(nul >= 0 ? p.data.left(nul) : p.data);
    }
    XTextProperty text{};
    text.value = reinterpret_cast<unsigned char*>(const_cast<char*>(p.data.constData()));
    text.encoding = p.type;
    text.format = 8;
    text.nitems = static_cast<unsigned long>(p.data.size());
    TextList list;
    if (Xutf8TextPropertyToTextList(dpy, &text, &list.list, &list.count) < 0 || list.count < 1 ||
        !list.list)
        return {};
    return QString::fromUtf8(list.list[0]);
}

// `title` as a property of type `type` (absent: WM_NAME's usual STRING): STRING where
// Latin-1 holds it and COMPOUND_TEXT where not, COMPOUND_TEXT, UTF8_STRING, or the
// locale's own encoding. Where the type cannot hold the text without loss, UTF-8.
Property X11WindowSystem::Impl::encode(const QString& title, xcb_atom_t type) const {
    Property p;
    p.present = true;
    p.format = 8;
    const QByteArray utf8 = title.toUtf8();
    p.type = ewmh.UTF8_STRING;
    p.data = utf8;
    if (type == ewmh.UTF8_STRING)
        return p;
    XICCEncodingStyle style = XStdICCTextStyle;
    if (type == compoundText())
        style = XCompoundTextStyle;
    else if (type != XCB_ATOM_STRING && type != XCB_ATOM_NONE)
        style = XTextStyle;
    char* list[] = {const_cast<char*>(utf8.constData())};
    XTextProperty text{};
    const int result = Xutf8TextListToTextProperty(dpy, list, 1, style, &text);
    if (result == Success && text.format == 8 && (style != XTextStyle || text.encoding == type)) {
        p.type = static_cast<xcb_atom_t>(text.encoding);
        p.data = QByteArray(reinterpret_cast<const char*>(text.value),
                            static_cast<qsizetype>(text.nitems));
    }
    if (result >= 0 && text.value)
        XFree(text.value);
    return p;
}

xcb_atom_t X11WindowSystem::Impl::compoundText() const {
    return static_cast<xcb_atom_t>(XInternAtom(dpy, "COMPOUND_TEXT", False));
}

// Whether the data is within kMaxTitleBytes and one ChangeProperty with it fits into a
// request.
bool X11WindowSystem::Impl::fits(const Property& p) const {
    if (p.data.size() > kMaxTitleBytes)
        return false;
    const uint64_t padded = (uint64_t(p.data.size()) + 3) & ~uint64_t(3);
    return kChangePropertyHeader + padded <= maxRequestBytes;
}

// Replaces the title properties by `properties` (an absent one is deleted), counting the
// write and its round trip; false, and nothing written, when a present one does not fit,
// and false when the window has vanished.
bool X11WindowSystem::Impl::writeTitle(xcb_window_t w, const TitleProperties& properties,
                                       quint64& writes, quint64& roundTrips) {
    for (const Property& p : properties) {
        if (p.present && !fits(p))
            return false;
    }
    ++writes;
    ++roundTrips;
    const xcb_atom_t names[kTitleProperties] = {ewmh._NET_WM_NAME, XCB_ATOM_WM_NAME};
    xcb_void_cookie_t cookies[kTitleProperties];
    for (int i = 0; i < kTitleProperties; ++i) {
        const Property& p = properties[size_t(i)];
        if (!p.present) {
            cookies[i] = xcb_delete_property_checked(c, w, names[i]);
            continue;
        }
        const auto units = static_cast<uint32_t>(p.data.size() / (p.format / 8));
        cookies[i] = xcb_change_property_checked(c, XCB_PROP_MODE_REPLACE, w, names[i], p.type,
                                                 p.format, units, p.data.constData());
    }
    bool ok = true;
    for (const xcb_void_cookie_t cookie : cookies) {
        if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
            std::free(error);
            ok = false;
        }
    }
    return ok;
}

QString X11WindowSystem::title(WindowHandle handle) {
    return storedTitle(handle).text;
}

StoredTitle X11WindowSystem::storedTitle(WindowHandle handle) {
    const xcb_window_t w = ToWindow(handle);
    if (w == XCB_WINDOW_NONE || !isConnected())
        return {};
    Impl& d = *m_impl;
    TitleProperties properties;
    bool tooLong = false;
    ++m_roundTrips;
    if (!d.readTitle(w, true, &properties, &tooLong) || tooLong)
        return {};
    QString text = d.decode(properties[kNetName]);
    if (text.isEmpty())
        text = d.decode(properties[kName]);
    if (text.isEmpty())
        return {};
    return {text, Serialize(properties)};
}

// _NET_WM_NAME is written only on a window that has one. A program that keeps only WM_NAME
// (xterm) goes on changing WM_NAME alone, and a _NET_WM_NAME of ours would hide its
// changes behind a stale title for good. Each property keeps its type where it can hold
// the text (a STRING that cannot becomes COMPOUND_TEXT, as Xlib's own programs do).
QByteArray X11WindowSystem::setTitle(WindowHandle handle, const QString& title) {
    const xcb_window_t w = ToWindow(handle);
    if (w == XCB_WINDOW_NONE || !isConnected())
        return {};
    Impl& d = *m_impl;
    TitleProperties properties;
    bool tooLong = false;
    ++m_roundTrips;
    if (!d.readTitle(w, false, &properties, &tooLong))
        return {};
    if (properties[kNetName].present)
        properties[kNetName] = d.encode(title, properties[kNetName].type);
    properties[kName] = d.encode(title, properties[kName].type);
    if (!d.writeTitle(w, properties, m_titleWrites, m_roundTrips))
        return {};
    return Serialize(properties);
}

void X11WindowSystem::restoreTitle(WindowHandle handle, const QByteArray& bytes) {
    const xcb_window_t w = ToWindow(handle);
    TitleProperties properties;
    if (w == XCB_WINDOW_NONE || !isConnected() || !Deserialize(bytes, &properties))
        return;
    m_impl->writeTitle(w, properties, m_titleWrites, m_roundTrips);
}

void X11WindowSystem::setIconName(WindowHandle handle, const QString& name) {
    const xcb_window_t w = ToWindow(handle);
    if (w == XCB_WINDOW_NONE || !isConnected())
        return;
    Impl& d = *m_impl;
    const Property p = d.encode(name, XCB_ATOM_STRING);
    if (!d.fits(p))
        return;
    ++m_roundTrips;
    d.check(xcb_change_property_checked(d.c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_ICON_NAME,
                                        p.type, p.format, static_cast<uint32_t>(p.data.size()),
                                        p.data.constData()));
}

} // namespace platform
