package com.brontek.slots.kelvo;

import java.io.IOException;
import java.io.ObjectStreamException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.security.GeneralSecurityException;
import java.security.PrivateKey;
import java.security.Signature;
import java.security.KeyRep;
import java.util.Base64;

/**
 * Signs purchase data as the store does: SHA1withRSA, base64, with the store's private key. The
 * key's PEM file (PKCS#8) is a setting: the system property {@value #KEY_PROPERTY}, else the
 * environment variable {@value #KEY_VARIABLE}, else the repository's test key.
 */
final class PurchaseSigner {
    static final String KEY_PROPERTY = "kelvo.store.private.key";
    static final String KEY_VARIABLE = "KELVO_STORE_PRIVATE_KEY";

    private final PrivateKey key;

    private PurchaseSigner(PrivateKey key) {
        this.key = key;
    }

    /** The signer with the configured key; throws with the file and the reason when it cannot be read. */
    static PurchaseSigner fromSettings() throws IOException {
        Path file = keyFile();
        String pem;
        try {
            pem = new String(Files.readAllBytes(file), StandardCharsets.UTF_8);
        } catch (IOException unreadable) {
            throw new IOException("cannot read the store's private key " + file + ": " + unreadable, unreadable);
        }
        try {
            String body = pem.replaceAll("-----(BEGIN|END) PRIVATE KEY-----", "").replaceAll("\\s", "");
            return new PurchaseSigner(rsaPrivateKey(Base64.getDecoder().decode(body)));
        } catch (ObjectStreamException | ClassCastException | IllegalArgumentException notAKey) {
            throw new IOException(file + " holds no PKCS#8 RSA private key in PEM: " + notAKey, notAKey);
        }
    }

    private static PrivateKey rsaPrivateKey(byte[] pkcs8) throws ObjectStreamException {
        return new Pkcs8RsaKey(pkcs8).key();
    }

    // KeyRep makes the key its PKCS#8 bytes encode, through the JDK's RSA key factory.
    private static final class Pkcs8RsaKey extends KeyRep {
        private static final long serialVersionUID = 1L;

        Pkcs8RsaKey(byte[] pkcs8) {
            super(KeyRep.Type.PRIVATE, "RSA", "PKCS#8", pkcs8);
        }

        PrivateKey key() throws ObjectStreamException {
            return (PrivateKey) readResolve();
        }
    }

    /** The base64 signature of the UTF-8 bytes of {@code data}. */
    String sign(String data) throws GeneralSecurityException {
        Signature signer = Signature.getInstance("SHA1withRSA");
        signer.initSign(key);
        signer.update(data.getBytes(StandardCharsets.UTF_8));
        return Base64.getEncoder().encodeToString(signer.sign());
    }

    private static Path keyFile() {
        String file = System.getProperty(KEY_PROPERTY);
        if (file == null || file.isEmpty()) {
            file = System.getenv(KEY_VARIABLE);
        }
        if (file == null || file.isEmpty()) {
            file = StoreTestKey.PATH;
        }
        return Paths.get(file);
    }
}
