/* Wine's profile functions on one file, for bench/wine_profile.sh.
   Usage: profile.exe read <file> <section> <key>       (the text, in hex UTF-8)
          profile.exe int <file> <section> <key>        (GetPrivateProfileInt, signed)
          profile.exe write <file> <section> <key> <hex UTF-8 value> */
#include <windows.h>
#include <stdio.h>
#include <string.h>

static WCHAR* wide(const char* utf8) {
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, NULL, 0);
    WCHAR* w = (WCHAR*)HeapAlloc(GetProcessHeap(), 0, n * sizeof(WCHAR));
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, w, n);
    return w;
}

static char* unhex(const char* hex) {
    size_t n = strlen(hex) / 2;
    char* out = (char*)HeapAlloc(GetProcessHeap(), 0, n + 1);
    for (size_t i = 0; i < n; ++i) {
        unsigned v = 0;
        sscanf(hex + 2 * i, "%2x", &v);
        out[i] = (char)v;
    }
    out[n] = 0;
    return out;
}

int main(int argc, char** argv) {
    if (argc < 5)
        return 2;
    WCHAR* file = wide(argv[2]);
    WCHAR* section = wide(argv[3]);
    WCHAR* key = wide(argv[4]);
    if (strcmp(argv[1], "read") == 0) {
        WCHAR buffer[128];
        char utf8[512];
        DWORD n = GetPrivateProfileStringW(section, key, L"<default>", buffer, 128, file);
        int m = WideCharToMultiByte(CP_UTF8, 0, buffer, (int)n, utf8, sizeof utf8, NULL, NULL);
        for (int i = 0; i < m; ++i)
            printf("%02x", (unsigned char)utf8[i]);
        printf("\n");
    } else if (strcmp(argv[1], "int") == 0) {
        printf("%d\n", (int)GetPrivateProfileIntW(section, key, 0, file));
    } else if (strcmp(argv[1], "write") == 0 && argc == 6) {
        if (!WritePrivateProfileStringW(section, key, wide(unhex(argv[5])), file))
            return 1;
    } else {
        return 2;
    }
    return 0;
}
