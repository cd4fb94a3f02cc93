package com.brontek.slots.kelvo;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;

/** The folder the game's Java side keeps its files in, and how they are written. */
final class DataFolder {
    /** The folder's setting; java.io.tmpdir when unset. */
    static final String PROPERTY = "kelvo.data.dir";

    private DataFolder() {}

    static Path file(String name) {
        String folder = System.getProperty(PROPERTY);
        if (folder == null || folder.isEmpty()) {
            folder = System.getProperty("java.io.tmpdir");
        }
        return Paths.get(folder).resolve(name);
    }

    /** Written beside the final file and renamed over it, so a crash never leaves half a file. */
    static void writeAtomically(Path file, String text) throws IOException {
        Files.createDirectories(file.getParent());
        Path partial = Files.createTempFile(file.getParent(), file.getFileName().toString(), ".tmp");
        try {
            Files.write(partial, text.getBytes(StandardCharsets.UTF_8), StandardOpenOption.WRITE,
                    StandardOpenOption.TRUNCATE_EXISTING, StandardOpenOption.SYNC);
            Files.move(partial, file, StandardCopyOption.ATOMIC_MOVE, StandardCopyOption.REPLACE_EXISTING);
        } finally {
            Files.deleteIfExists(partial);
        }
    }
}
