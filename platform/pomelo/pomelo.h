/*
 * Pomelo protocol client over libuv and jansson.
 *
 * A client owns one TCP connection and one network thread that runs its
 * libuv loop. Every asynchronous result arrives through a callback with a
 * status code, called on that network thread. Handles and requests have
 * explicit lifetimes: whoever calls a *_new function calls the matching
 * *_destroy.
 */
#ifndef POMELO_POMELO_H
#define POMELO_POMELO_H

#include <jansson.h>
#include <netinet/in.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Status codes: 0 is success, every failure is negative. */
#define PC_RC_OK 0
#define PC_RC_ERROR (-1)          /* resources (thread, loop) could not be set up */
#define PC_RC_INVALID_ARG (-2)
#define PC_RC_INVALID_STATE (-3)  /* the client's state does not allow the call */
#define PC_RC_CONN_ERROR (-4)     /* the TCP connection failed or broke */
#define PC_RC_TIMEOUT (-5)        /* no handshake answer, no data, or a join that did not end in time */
#define PC_RC_HANDSHAKE_ERROR (-6)
#define PC_RC_PROTOCOL_ERROR (-7) /* the peer sent bytes the protocol does not allow */
#define PC_RC_KICKED (-8)
#define PC_RC_DISCONNECTED (-9)   /* closed before the answer came */

/* Client states, as returned by pc_client_state. */
#define PC_ST_CREATED 1       /* created, never connected */
#define PC_ST_CONNECTING 2    /* set when a connect starts */
#define PC_ST_CONNECTED 3     /* transport up, handshake under way */
#define PC_ST_WORKING 4       /* handshake answered: requests accepted */
#define PC_ST_DISCONNECTING 5 /* set by pc_client_disconnect */
#define PC_ST_CLOSED 6        /* the network loop has ended */

/* The push the library delivers itself, with no body, when the loop ends. */
#define PC_EVENT_DISCONNECT "disconnect"

#define PC_DEFAULT_CONNECT_TIMEOUT_MS 10000u
#define PC_DEFAULT_JOIN_TIMEOUT_MS 3000u

typedef struct pc_client_s pc_client_t;
typedef struct pc_connect_s pc_connect_t;
typedef struct pc_request_s pc_request_t;

/* A connect request: the IPv4 address to connect to. */
struct pc_connect_s {
    struct sockaddr_in address;
    void* data; /* free for the caller */
};

/* A request handle. The library fills route (its own copy, freed by
 * pc_request_destroy) and msg (the caller's body, never released by the
 * library) when pc_request accepts it. */
struct pc_request_s {
    char* route;
    json_t* msg;
    void* data; /* free for the caller */
};

/* status 0: handshake answered, the client is working (state 4). */
typedef void (*pc_connect_cb)(pc_connect_t* req, int status);
/* status 0: resp is the reply, valid during the call (take a reference to
 * keep it); otherwise resp is NULL. Called exactly once for every request
 * that pc_request accepted. */
typedef void (*pc_request_cb)(pc_request_t* req, int status, json_t* resp);
/* data is the push body (a json_t*, valid during the call), NULL for
 * PC_EVENT_DISCONNECT. */
typedef void (*pc_event_cb)(pc_client_t* client, const char* event, void* data);

/* A new client in state 1. NULL when out of memory. */
pc_client_t* pc_client_new(void);
/* Frees the client. A client that is connecting or working is disconnected
 * first; a network thread that does not end within the join timeout (it is
 * blocked in a callback) is left to free the client itself when it ends,
 * calling no further callbacks. */
void pc_client_destroy(pc_client_t* client);
/* The current state (PC_ST_*); safe from any thread. */
int pc_client_state(const pc_client_t* client);
/* How long a connect may wait for the handshake answer (default 10 s).
 * Takes effect at the next connect. */
void pc_client_set_connect_timeout(pc_client_t* client, unsigned milliseconds);
/* How long pc_client_join and pc_client_destroy wait for the network
 * thread (default 3 s). */
void pc_client_set_join_timeout(pc_client_t* client, unsigned milliseconds);

/* A connect request for the address (copied). NULL when out of memory. */
pc_connect_t* pc_connect_req_new(const struct sockaddr_in* address);
void pc_connect_req_destroy(pc_connect_t* req);

/* Starts connecting a client in state 1 or 6 (state 2). 0: the network
 * thread runs and cb reports the result exactly once, req being passed back
 * untouched (the library reads it only during this call). Non-zero: failed
 * at once, cb is not called and the client is closed (state 6) unless the
 * state forbade the call (PC_RC_INVALID_STATE, nothing changed). */
int pc_client_connect2(pc_client_t* client, pc_connect_t* req, pc_connect_cb cb);

/* Disconnects a client in state 2, 3 or 4: sets state 5 and asks the network
 * thread to close. Never blocks. PC_RC_INVALID_STATE in other states. */
int pc_client_disconnect(pc_client_t* client);
/* Waits for the network thread to end, at most the join timeout. 0 when it
 * has ended (or never ran); PC_RC_TIMEOUT when it is still running;
 * PC_RC_INVALID_STATE when called from the network thread itself. */
int pc_client_join(pc_client_t* client);

pc_request_t* pc_request_new(void);
/* Frees the handle and its route; the body (msg) stays the caller's. */
void pc_request_destroy(pc_request_t* req);
/* Sends a request; only in state 4. The body is serialised during the call
 * and stays the caller's; it is kept in req->msg. The request is written from
 * the calling thread when nothing handed in before it is still waiting to go
 * out, else by the network thread after what waits. 0: cb comes later,
 * exactly once. Non-zero: refused, no callback, req unchanged. */
int pc_request(pc_client_t* client, pc_request_t* req, const char* route, json_t* msg, pc_request_cb cb);

/* Registers cb for pushes named event. Registering twice makes two calls
 * per push. Allowed in every state. */
int pc_add_listener(pc_client_t* client, const char* event, pc_event_cb cb);
/* Takes back one registration of (event, cb), if any. */
void pc_remove_listener(pc_client_t* client, const char* event, pc_event_cb cb);

/* A short English text for a status code. */
const char* pc_strerror(int status);

#ifdef __cplusplus
}
#endif

#endif
