package com.brontek.slots.kelvo;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Base64;
import java.util.Collections;
import java.util.List;

/**
 * The purchases the store stand-in holds unconsumed, in the order they were bought, as one file:
 * a line per purchase of four base64 fields (product id, order id, purchase data, signature). A
 * line that cannot be read is kept as it stands, so a rewrite loses nothing.
 */
final class StoreInventory {
    static final class Purchase {
        final String sku;
        final String orderId;
        final String purchaseData;
        final String signature;

        Purchase(String sku, String orderId, String purchaseData, String signature) {
            this.sku = sku;
            this.orderId = orderId;
            this.purchaseData = purchaseData;
            this.signature = signature;
        }
    }

    private final Path file;
    private final List<Purchase> purchases = new ArrayList<>();
    private final List<String> unreadableLines = new ArrayList<>();

    private StoreInventory(Path file) {
        this.file = file;
    }

    /** The inventory in {@code file}; empty when there is no file yet. */
    static StoreInventory read(Path file) throws IOException {
        StoreInventory inventory = new StoreInventory(file);
        List<String> lines;
        try {
            lines = Files.readAllLines(file, StandardCharsets.UTF_8);
        } catch (NoSuchFileException firstPurchase) {
            return inventory;
        }
        for (String line : lines) {
            if (line.isEmpty()) {
                continue;
            }
            Purchase purchase = parse(line);
            if (purchase != null) {
                inventory.purchases.add(purchase);
            } else {
                System.err.println("[StoreInventory] kept an unreadable line of " + file);
                inventory.unreadableLines.add(line);
            }
        }
        return inventory;
    }

    List<Purchase> purchases() {
        return Collections.unmodifiableList(purchases);
    }

    /** The first unconsumed purchase of {@code sku}, or null. */
    Purchase owned(String sku) {
        for (Purchase purchase : purchases) {
            if (purchase.sku.equals(sku)) {
                return purchase;
            }
        }
        return null;
    }

    void add(Purchase purchase) {
        purchases.add(purchase);
    }

    void remove(Purchase purchase) {
        purchases.remove(purchase);
    }

    void write() throws IOException {
        StringBuilder text = new StringBuilder();
        for (String line : unreadableLines) {
            text.append(line).append('\n');
        }
        for (Purchase purchase : purchases) {
            text.append(encode(purchase.sku)).append(' ').append(encode(purchase.orderId)).append(' ')
                    .append(encode(purchase.purchaseData)).append(' ').append(encode(purchase.signature))
                    .append('\n');
        }
        DataFolder.writeAtomically(file, text.toString());
    }

    private static Purchase parse(String line) {
        String[] fields = line.split(" ", -1);
        if (fields.length != 4) {
            return null;
        }
        try {
            return new Purchase(decode(fields[0]), decode(fields[1]), decode(fields[2]), decode(fields[3]));
        } catch (IllegalArgumentException notBase64) {
            return null;
        }
    }

    private static String encode(String text) {
        return Base64.getEncoder().encodeToString(text.getBytes(StandardCharsets.UTF_8));
    }

    private static String decode(String field) {
        return new String(Base64.getDecoder().decode(field), StandardCharsets.UTF_8);
    }
}
