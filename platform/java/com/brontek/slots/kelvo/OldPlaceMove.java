package com.brontek.slots.kelvo;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.HashSet;
import java.util.Set;

/**
 * Moves the files an older Java side kept in java.io.tmpdir into the data folder, once: the
 * device id (who the player is to the server) and the unconsumed purchases bought under it. They
 * move only into a folder that has no device id of its own, so nothing there is ever replaced;
 * the id moves last, so a move cut short is finished by the next start.
 */
final class OldPlaceMove {
    private static final String[] FILES_WITH_THE_ID = {StandInStore.INVENTORY_FILE};
    private static final Set<Path> checked = new HashSet<>();

    private OldPlaceMove() {}

    static synchronized void moveOnce(Path oldPlace, Path folder) {
        Path target = folder.toAbsolutePath().normalize();
        Path source = oldPlace.toAbsolutePath().normalize();
        if (!checked.add(target) || target.equals(source)) {
            return;
        }
        Path oldId = source.resolve(DeviceId.FILE);
        if (Files.exists(target.resolve(DeviceId.FILE)) || DeviceId.read(oldId) == null) {
            return;
        }
        try {
            for (String name : FILES_WITH_THE_ID) {
                moveIfAbsent(source.resolve(name), target.resolve(name));
            }
            moveIfAbsent(oldId, target.resolve(DeviceId.FILE));
            System.err.println("[DataFolder] moved the files kept in " + source + " to " + target);
        } catch (IOException failed) {
            // What did not move stays in the old place and is tried again at the next start.
            System.err.println("[DataFolder] cannot move the files kept in " + source + " to " + target + ": "
                    + failed);
        }
    }

    // Copied whole beside the target and renamed, then the original goes: the old place may be
    // another file system, and neither copy is ever half written.
    private static void moveIfAbsent(Path from, Path to) throws IOException {
        if (!Files.exists(from) || Files.exists(to)) {
            return;
        }
        DataFolder.writeAtomically(to, Files.readAllBytes(from));
        Files.delete(from);
    }
}
