/*
 * Splits an entry name at each slash and refuses it when a whole segment is two dots, so a..b
 * passes and a/../b fails.
 */
#include "app/PackageEntryName.h"

namespace slots_kelvo {

bool isContainedEntryName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\0') != std::string::npos) {
        return false;
    }
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) {
            end = name.size();
        }
        if (name.compare(start, end - start, "..") == 0) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

} // namespace slots_kelvo
