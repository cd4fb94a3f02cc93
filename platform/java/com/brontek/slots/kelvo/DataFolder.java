package com.brontek.slots.kelvo;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;

/**
 * The folder the game's Java side keeps its files in: the game's writable folder, which the
 * starting program names in a system property. Files an older Java side kept in
 * java.io.tmpdir are moved there on first use (see OldPlaceMove).
 */
final class DataFolder {
    /** The folder's setting; java.io.tmpdir when unset. */
    static final String PROPERTY = "kelvo.data.dir";
    /** Where the files were kept before the setting, and still are without it. */
    static final String OLD_PLACE_PROPERTY = "java.io.tmpdir";

    private DataFolder() {}

    static Path file(String name) {
        Path folder = folder();
        OldPlaceMove.moveOnce(oldPlace(), folder);
        return folder.resolve(name);
    }

    static Path oldPlace() {
        return Paths.get(System.getProperty(OLD_PLACE_PROPERTY));
    }

    private static Path folder() {
        String folder = System.getProperty(PROPERTY);
        return folder == null || folder.isEmpty() ? oldPlace() : Paths.get(folder);
    }

    /** Written beside the final file and renamed over it, so a crash never leaves half a file. */
    static void writeAtomically(Path file, String text) throws IOException {
        writeAtomically(file, text.getBytes(StandardCharsets.UTF_8));
    }

    static void writeAtomically(Path file, byte[] bytes) throws IOException {
        Files.createDirectories(file.getParent());
        Path partial = Files.createTempFile(file.getParent(), file.getFileName().toString(), ".tmp");
        try {
            Files.write(partial, bytes, StandardOpenOption.WRITE, StandardOpenOption.TRUNCATE_EXISTING,
                    StandardOpenOption.SYNC);
            Files.move(partial, file, StandardCopyOption.ATOMIC_MOVE, StandardCopyOption.REPLACE_EXISTING);
        } finally {
            Files.deleteIfExists(partial);
        }
    }
}
