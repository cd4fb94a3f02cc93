package com.brontek.engine;
final class Placeholder {}
