#!/usr/bin/env python3
"""A blog's XML-RPC endpoint for the publishing tests, on 127.0.0.1 and a free port.

Answers wp.newCategory, metaWeblog.newPost and wp.newPost as a WordPress blog does: category ids
as ints, post ids as strings, a category asked for again (same name under the same
parent) gives its existing id, a slug taken elsewhere gets a suffix, a wrong login is fault 403
and an unknown method fault -32601. test.categories and test.posts report what was made.
Writes the port to --port-file once it listens."""
import argparse
import os
import sys
import threading
import time
import xmlrpc.server
from xmlrpc.client import Fault

# The serving part is the shared test server's; no bytecode is left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from http_test_server import add_serving_arguments, serve  # noqa: E402


class Blog:
    def __init__(self, args):
        self.args = args
        self.lock = threading.Lock()
        self.categories = []  # dicts: id, name, slug, parent
        self.posts = []       # dicts: title, body, categories (ids), method
        self.next_id = 10
        self.calls = 0

    def check(self, user, password):
        if user != self.args.user or password != self.args.password:
            raise Fault(403, "Incorrect username or password.")

    def new_category(self, blog_id, user, password, category):
        self.check(user, password)
        name = category["name"]
        slug = category.get("slug") or name
        parent = int(category.get("parent_id", 0))
        with self.lock:
            for c in self.categories:
                if c["name"] == name and c["parent"] == parent:
                    return c["id"]
            taken = {c["slug"] for c in self.categories}
            unique, n = slug, 2
            while unique in taken:
                unique, n = "%s-%d" % (slug, n), n + 1
            self.next_id += 1
            self.categories.append({"id": self.next_id, "name": name, "slug": unique, "parent": parent})
            return self.next_id

    def add_post(self, title, body, category_ids, method):
        if self.args.reject_posts:
            raise Fault(500, "Sorry, your entry could not be posted.")
        with self.lock:
            self.posts.append({"title": title, "body": body, "categories": category_ids, "method": method})
            return str(len(self.posts))

    def metaweblog_new_post(self, blog_id, user, password, post, publish):
        self.check(user, password)
        ids = []
        for name in post.get("categories", []):
            # A category given by name is the first one of that name, whatever its parent.
            found = [c["id"] for c in self.categories if c["name"] == name]
            if found:
                ids.append(min(found))
        return self.add_post(post["title"], post["description"], ids, "metaWeblog.newPost")

    def wp_new_post(self, blog_id, user, password, content):
        self.check(user, password)
        ids = [int(i) for i in content.get("terms", {}).get("category", [])]
        return self.add_post(content["post_title"], content["post_content"], ids, "wp.newPost")


class Handler(xmlrpc.server.SimpleXMLRPCRequestHandler):
    rpc_paths = ("/xmlrpc.php",)

    def do_POST(self):
        blog = self.server.blog
        with blog.lock:
            blog.calls += 1
            failing = blog.calls <= blog.args.fail_first
        if failing:
            self.rfile.read(int(self.headers.get("Content-Length", "0")))
            self.send_error(503, "busy")
            return
        if blog.args.delay_ms:
            time.sleep(blog.args.delay_ms / 1000.0)
        super().do_POST()

    def log_message(self, *args):
        pass


class Server(xmlrpc.server.SimpleXMLRPCServer):
    daemon_threads = True

    def _dispatch(self, method, params):
        table = {
            "wp.newCategory": self.blog.new_category,
            "metaWeblog.newPost": self.blog.metaweblog_new_post,
            "wp.newPost": self.blog.wp_new_post,
            "test.categories": lambda: self.blog.categories,
            "test.posts": lambda: self.blog.posts,
        }
        if method not in table:
            raise Fault(-32601, "server error. requested method %s does not exist." % method)
        return table[method](*params)


def main():
    parser = argparse.ArgumentParser()
    add_serving_arguments(parser)
    parser.add_argument("--user", default="editor")
    parser.add_argument("--password", default="secret")
    parser.add_argument("--fail-first", type=int, default=0)
    parser.add_argument("--reject-posts", action="store_true")
    parser.add_argument("--delay-ms", type=int, default=0)
    args = parser.parse_args()

    server = Server(("127.0.0.1", 0), requestHandler=Handler, logRequests=False,
                    allow_none=False, encoding="utf-8")
    server.blog = Blog(args)
    serve(server, args)


if __name__ == "__main__":
    main()
