#pragma once

// This process's file-size limit (RLIMIT_FSIZE) lowered to a number of bytes for as long as
// the object lives, or until lift(). A write over it fails with EFBIG: the settings write
// ignores SIGXFSZ itself, so the test process is not killed by it.
#include <QtGlobal>

#include <sys/resource.h>

class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes) {
        if (::getrlimit(RLIMIT_FSIZE, &m_before) != 0)
            return;
        const rlimit small{rlim_t(bytes), m_before.rlim_max};
        m_set = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit() { lift(); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // Whether the limit was set.
    bool ok() const { return m_set; }
    // Puts the limit back as it was; whether that worked (true when there was nothing to lift).
    bool lift() {
        if (!m_set)
            return true;
        m_set = false;
        return ::setrlimit(RLIMIT_FSIZE, &m_before) == 0;
    }

private:
    rlimit m_before{};
    bool m_set = false;
};
