package com.brontek.slots.kelvo.ads;

/**
 * Facebook's ads, AdMob and "shuffle": the game has no native for their outcomes, so a video they
 * play reports nothing back. Not ready unless a test says so, so that the game does not pick a
 * network whose reward could never reach it.
 */
final class SilentStandIn extends StandInNetwork {
    SilentStandIn(String name) {
        super(name, false);
    }

    @Override
    void play(boolean available, Outcome outcome) {}
}
