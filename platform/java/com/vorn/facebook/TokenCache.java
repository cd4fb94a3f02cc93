package com.vorn.facebook;

import java.io.IOException;
import java.io.Reader;
import java.io.StringWriter;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.util.Properties;

/**
 * The remembered login, kept as the platform's token cache keeps it: in the app's data folder
 * ({@link GraphSettings#DATA_FOLDER_PROPERTY}), so that a later run of the game finds it. Without
 * that folder set nothing is kept on disk and only the running process remembers.
 */
final class TokenCache {
    static final String FILE = "social-session.properties";

    private static final String USER_KEY = "user";
    private static final String PERMISSIONS_KEY = "permissions";

    /** The signed-in user, with the permissions granted. */
    static final class Login {
        final String user;
        final String[] permissions;

        Login(String user, String[] permissions) {
            this.user = user;
            this.permissions = permissions.clone();
        }
    }

    private TokenCache() {}

    /** The login kept on disk; null when there is none, no folder is set or the file is unreadable. */
    static Login load() {
        Path file = file();
        if (file == null) {
            return null;
        }
        Properties stored = new Properties();
        try (Reader in = Files.newBufferedReader(file, StandardCharsets.UTF_8)) {
            stored.load(in);
        } catch (NoSuchFileException none) {
            return null;
        } catch (IOException | IllegalArgumentException unreadable) {
            System.err.println("[TokenCache] " + file + " cannot be read, no login is remembered: " + unreadable);
            return null;
        }
        String user = stored.getProperty(USER_KEY, "");
        if (!user.matches("[0-9]+")) {
            return null;
        }
        String granted = stored.getProperty(PERMISSIONS_KEY, "");
        return new Login(user, granted.isEmpty() ? new String[0] : granted.split(","));
    }

    /** Keeps the login, replacing the one kept before; written whole or not at all. */
    static void store(Login login) {
        Path file = file();
        if (file == null) {
            return;
        }
        Properties kept = new Properties();
        kept.setProperty(USER_KEY, login.user);
        kept.setProperty(PERMISSIONS_KEY, String.join(",", login.permissions));
        try {
            StringWriter text = new StringWriter();
            kept.store(text, null);
            Files.createDirectories(file.getParent());
            Path partial = Files.createTempFile(file.getParent(), FILE, ".tmp");
            try {
                Files.write(partial, text.toString().getBytes(StandardCharsets.UTF_8), StandardOpenOption.WRITE,
                        StandardOpenOption.TRUNCATE_EXISTING, StandardOpenOption.SYNC);
                Files.move(partial, file, StandardCopyOption.ATOMIC_MOVE, StandardCopyOption.REPLACE_EXISTING);
            } finally {
                Files.deleteIfExists(partial);
            }
        } catch (IOException notWritable) {
            System.err.println("[TokenCache] cannot keep the login in " + file + ": " + notWritable);
        }
    }

    static void forget() {
        Path file = file();
        if (file == null) {
            return;
        }
        try {
            Files.deleteIfExists(file);
        } catch (IOException notRemoved) {
            System.err.println("[TokenCache] cannot forget the login in " + file + ": " + notRemoved);
        }
    }

    private static Path file() {
        String folder = System.getProperty(GraphSettings.DATA_FOLDER_PROPERTY);
        return folder == null || folder.isEmpty() ? null : Paths.get(folder).resolve(FILE);
    }
}
