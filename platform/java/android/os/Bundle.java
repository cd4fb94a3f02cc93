package android.os;

import java.util.Arrays;
import java.util.LinkedHashMap;
import java.util.Map;
import java.util.Set;
import java.util.TreeMap;

/**
 * The parameter container the social bridge hands to the Java side: texts, text arrays and nested
 * bundles under text keys. Only the part of the platform's class that the bridge and our social
 * classes use.
 */
public final class Bundle {
    private final Map<String, Object> entries = new LinkedHashMap<>();

    public Bundle() {}

    public void putString(String key, String value) {
        entries.put(key, value);
    }

    public void putBundle(String key, Bundle value) {
        entries.put(key, value);
    }

    public void putStringArray(String key, String[] value) {
        entries.put(key, value == null ? null : value.clone());
    }

    /** The text under the key; null when there is none or the entry is not a text. */
    public String getString(String key) {
        Object value = entries.get(key);
        return value instanceof String ? (String) value : null;
    }

    public Bundle getBundle(String key) {
        Object value = entries.get(key);
        return value instanceof Bundle ? (Bundle) value : null;
    }

    public String[] getStringArray(String key) {
        Object value = entries.get(key);
        return value instanceof String[] ? ((String[]) value).clone() : null;
    }

    /** The entry as it is stored: a String, a String[] or a Bundle. */
    public Object get(String key) {
        return entries.get(key);
    }

    public boolean containsKey(String key) {
        return entries.containsKey(key);
    }

    public Set<String> keySet() {
        return entries.keySet();
    }

    public int size() {
        return entries.size();
    }

    public boolean isEmpty() {
        return entries.isEmpty();
    }

    /**
     * Keys in sorted order, so the text does not depend on the order of the puts: {@code
     * {a=x, list=[p, q], sub={k=v}}}.
     */
    @Override
    public String toString() {
        StringBuilder text = new StringBuilder("{");
        String separator = "";
        for (Map.Entry<String, Object> entry : new TreeMap<>(entries).entrySet()) {
            text.append(separator).append(entry.getKey()).append('=');
            Object value = entry.getValue();
            text.append(value instanceof String[] ? Arrays.toString((String[]) value) : String.valueOf(value));
            separator = ", ";
        }
        return text.append('}').toString();
    }
}
