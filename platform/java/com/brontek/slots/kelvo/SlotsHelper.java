package com.brontek.slots.kelvo;

import com.brontek.engine.EngineDirector;
import com.brontek.engine.EngineThread;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.util.UUID;
import java.util.concurrent.atomic.AtomicInteger;

/**
 * The platform services the game calls through JNI. On this machine there is no store, push
 * service or ad network behind them: ids are local, no ad is ever ready.
 */
public final class SlotsHelper {
    /** The folder the game's Java side keeps its files in; java.io.tmpdir when unset. */
    public static final String DATA_DIR_PROPERTY = "kelvo.data.dir";
    private static final String DEVICE_ID_FILE = "kelvo-device-id";

    private static String deviceId;
    private static final AtomicInteger endGameCalls = new AtomicInteger();
    private static final AtomicInteger applovinLoadCalls = new AtomicInteger();
    private static final AtomicInteger vungleInitCalls = new AtomicInteger();

    private SlotsHelper() {}

    /** A random id made on the first run and kept in the data folder, so it survives restarts. */
    public static synchronized String getDeviceId() {
        if (deviceId == null) {
            deviceId = loadOrCreateDeviceId(dataFolder().resolve(DEVICE_ID_FILE));
        }
        return deviceId;
    }

    /** No push service here: the empty text. */
    public static String getRegistrationId() {
        return "";
    }

    /** Ends the game: the engine's loop stops after the frame in which this request runs. */
    public static void endGame() {
        endGameCalls.incrementAndGet();
        EngineThread.post(EngineDirector::end);
    }

    /** The empty text: the game's own list for every position stays in force. */
    public static String getAdsPositionConfig(String position) {
        return "";
    }

    public static boolean isVungleAdsPlayable() {
        return false;
    }

    /** Recorded only: no video ever arrives. */
    public static void loadApplovinIncentivizedInterstitial() {
        applovinLoadCalls.incrementAndGet();
    }

    /** Recorded only. */
    public static void initVungleAds() {
        vungleInitCalls.incrementAndGet();
    }

    public static int endGameCalls() {
        return endGameCalls.get();
    }

    public static int applovinLoadCalls() {
        return applovinLoadCalls.get();
    }

    public static int vungleInitCalls() {
        return vungleInitCalls.get();
    }

    private static Path dataFolder() {
        String folder = System.getProperty(DATA_DIR_PROPERTY);
        if (folder == null || folder.isEmpty()) {
            folder = System.getProperty("java.io.tmpdir");
        }
        return Paths.get(folder);
    }

    private static String loadOrCreateDeviceId(Path file) {
        try {
            String stored = new String(Files.readAllBytes(file), StandardCharsets.UTF_8).trim();
            return UUID.fromString(stored).toString();
        } catch (IOException | IllegalArgumentException unreadable) {
            // First run, or a damaged file: a new id replaces it.
        }
        String created = UUID.randomUUID().toString();
        try {
            writeAtomically(file, created);
        } catch (IOException notWritable) {
            System.err.println("[SlotsHelper] cannot keep the device id in " + file + ": " + notWritable);
        }
        return created;
    }

    // Written beside the final file and renamed over it, so a crash never leaves half a file.
    private static void writeAtomically(Path file, String text) throws IOException {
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
