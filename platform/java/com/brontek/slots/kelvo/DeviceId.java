package com.brontek.slots.kelvo;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.UUID;

/** The device id: a random UUID made on the first run and kept in one file of the data folder. */
final class DeviceId {
    static final String FILE = "kelvo-device-id";

    private DeviceId() {}

    /** The id kept in {@code file}, or null when there is none or it is damaged. */
    static String read(Path file) {
        try {
            String stored = new String(Files.readAllBytes(file), StandardCharsets.UTF_8).trim();
            return UUID.fromString(stored).toString();
        } catch (IOException | IllegalArgumentException unreadable) {
            return null;
        }
    }

    /** The id kept in {@code file}; on a first run, or over a damaged file, a new one is kept there. */
    static String loadOrCreate(Path file) {
        String stored = read(file);
        if (stored != null) {
            return stored;
        }
        String created = UUID.randomUUID().toString();
        try {
            DataFolder.writeAtomically(file, created);
        } catch (IOException notWritable) {
            System.err.println("[DeviceId] cannot keep the device id in " + file + ": " + notWritable);
        }
        return created;
    }
}
