#pragma once

namespace slots_kelvo {

// Why a machine-package download ended without installing the package.
enum ThemePackageError : int {
    // The archive could not be created or written in the machine's folder.
    THEME_PACKAGE_ERROR_CREATE_FILE = 0,
    // The transfer failed, was cancelled, or brought no package.
    THEME_PACKAGE_ERROR_NETWORK = 1,
    // Part of the set the observer handles; the downloader never reports it.
    THEME_PACKAGE_ERROR_NO_NEW_VERSION = 2,
    // The archive could not be unzipped and installed.
    THEME_PACKAGE_ERROR_UNCOMPRESS = 3,
};

} // namespace slots_kelvo
