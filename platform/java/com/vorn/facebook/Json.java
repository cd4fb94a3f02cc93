package com.vorn.facebook;

import android.os.Bundle;

import java.util.LinkedHashMap;
import java.util.Map;

/** The JSON text of the few shapes our social classes send back: texts, text arrays and maps of them. */
final class Json {
    private Json() {}

    /** A map of texts, String[] arrays, bundles and nested maps. */
    static String of(Map<String, ?> entries) {
        StringBuilder text = new StringBuilder("{");
        String separator = "";
        for (Map.Entry<String, ?> entry : entries.entrySet()) {
            text.append(separator);
            quote(text, entry.getKey());
            text.append(':');
            value(text, entry.getValue());
            separator = ",";
        }
        return text.append('}').toString();
    }

    static String of(Bundle bundle) {
        StringBuilder text = new StringBuilder();
        value(text, bundle);
        return text.toString();
    }

    @SuppressWarnings("unchecked")
    private static void value(StringBuilder text, Object value) {
        if (value instanceof Bundle) {
            Bundle bundle = (Bundle) value;
            LinkedHashMap<String, Object> entries = new LinkedHashMap<>();
            for (String key : bundle.keySet()) {
                entries.put(key, bundle.get(key));
            }
            text.append(of(entries));
        } else if (value instanceof Map) {
            text.append(of((Map<String, ?>) value));
        } else if (value instanceof String[]) {
            text.append('[');
            String separator = "";
            for (String element : (String[]) value) {
                text.append(separator);
                quote(text, element);
                separator = ",";
            }
            text.append(']');
        } else if (value == null) {
            text.append("null");
        } else if (value instanceof Boolean || value instanceof Number) {
            text.append(value);
        } else {
            quote(text, value.toString());
        }
    }

    private static void quote(StringBuilder text, String value) {
        text.append('"');
        for (int i = 0; i < value.length(); i++) {
            char c = value.charAt(i);
            switch (c) {
                case '"': text.append("\\\""); break;
                case '\\': text.append("\\\\"); break;
                case '\n': text.append("\\n"); break;
                case '\r': text.append("\\r"); break;
                case '\t': text.append("\\t"); break;
                default:
                    if (c < 0x20) {
                        text.append(String.format("\\u%04x", (int) c));
                    } else {
                        text.append(c);
                    }
            }
        }
        text.append('"');
    }
}
