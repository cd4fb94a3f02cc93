package com.brontek.slots.kelvo.test;

import java.net.URL;
import java.net.URLClassLoader;

/** Runs the game's Java side as a restarted app would: its classes loaded afresh, no state kept. */
public final class JavaSideRestart {
    private JavaSideRestart() {}

    public static String deviceIdAfterRestart() throws Exception {
        URL gameJar = Class.forName("com.brontek.slots.kelvo.SlotsHelper")
                .getProtectionDomain().getCodeSource().getLocation();
        try (URLClassLoader fresh = new URLClassLoader(new URL[] {gameJar}, ClassLoader.getPlatformClassLoader())) {
            Class<?> helper = fresh.loadClass("com.brontek.slots.kelvo.SlotsHelper");
            return (String) helper.getMethod("getDeviceId").invoke(null);
        }
    }
}
