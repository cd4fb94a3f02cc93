package com.vorn.facebook;

/**
 * Where the social network's Graph and picture services are. On this machine they are the
 * dev server's stand-in, whose http port the starting program passes in {@link #PORT_PROPERTY}.
 */
public final class GraphSettings {
    public static final String GRAPH_URL_PROPERTY = "kelvo.graph.url";
    public static final String PICTURE_URL_PROPERTY = "kelvo.picture.url";
    public static final String PORT_PROPERTY = "kelvo.devserver.http.port";
    public static final String APP_ID_PROPERTY = "kelvo.social.app.id";
    public static final String USER_PROPERTY = "kelvo.social.user";
    /** The app's data folder, where the remembered login is kept (TokenCache). */
    public static final String DATA_FOLDER_PROPERTY = "kelvo.data.dir";

    private static final String DEFAULT_APP_ID = "700100200";
    private static final String DEFAULT_USER = "100001";

    private GraphSettings() {}

    /** The Graph root, ending with "/"; null when neither the address nor the port is set. */
    public static String graphUrl() {
        String url = System.getProperty(GRAPH_URL_PROPERTY);
        if (url == null || url.isEmpty()) {
            String port = System.getProperty(PORT_PROPERTY);
            if (port == null || !port.matches("[0-9]{1,5}")) {
                return null;
            }
            url = "http://127.0.0.1:" + port + "/graph/";
        }
        return url.endsWith("/") ? url : url + "/";
    }

    /** The root that "ID/picture" follows, ending with "/"; the Graph root unless set apart. */
    public static String pictureUrl() {
        String url = System.getProperty(PICTURE_URL_PROPERTY);
        if (url == null || url.isEmpty()) {
            String graph = graphUrl();
            return graph == null ? "" : graph;
        }
        return url.endsWith("/") ? url : url + "/";
    }

    public static String appId() {
        return System.getProperty(APP_ID_PROPERTY, DEFAULT_APP_ID);
    }

    /** The user a login signs in as, unless a test chooses another (Session.setUser). */
    public static String defaultUser() {
        return System.getProperty(USER_PROPERTY, DEFAULT_USER);
    }
}
